#pragma once

#include "data/datosprincipal.h"
#include "data/mensajes.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

// A fresh embedded general and company database (copied from the build's template,
// with the demo company "01") and a program folder with its settings, for one test.
class EntornoPrueba
{
public:
    EntornoPrueba();
    ~EntornoPrueba();

    QString ubicacion() const { return m_dir.path(); }
    QString rutaGeneral() const;
    QString rutaCompania() const;
    QString carpetaPrograma() const;
    // The password as the launcher would put it on the command line.
    QString claveCifrada(const QString &clara) const;
    // Command line of the demo company: ENTRADA user 01 scrambled-password [location].
    QStringList lineaComandos(const QString &usuario, bool conUbicacion = true) const;

    // Direct connections as the database owner, to prepare and check rows.
    QSqlDatabase compania();
    QSqlDatabase general();
    void sqlCompania(const QString &sql);
    void sqlGeneral(const QString &sql);

private:
    QTemporaryDir m_dir;
    QString m_conCompania;
    QString m_conGeneral;
};

// Test fixture: the environment, the scripted message service and every data
// module created as the entry routine creates them.
class PruebaConBase : public ::testing::Test
{
public:
    PruebaConBase();
    ~PruebaConBase() override;

protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<EntornoPrueba> entorno;
    MensajesGuion mensajes;
    struct Modulos;
    std::unique_ptr<Modulos> modulos;
};

// Test fixture: PruebaConBase with the demo company connected as after the login
// of CONTADOR (the company database as its owner, the settings read).
class PruebaConDemo : public PruebaConBase
{
protected:
    void SetUp() override;

    // A statement on the data module's company connection, its values bound.
    void sql(const QString &texto, const QVariantMap &valores = {});
    QVariant escalar(const QString &texto, const QVariantMap &valores = {});
    // A setting of CONTABILIDAD in `categoria`, read again by the data module.
    void fijarConfiguracion(const QString &categoria, const QString &propiedad,
                            const QString &valor);
    // CONTADOR's right `opcion` of CONTABILIDAD, "S" or "N".
    void fijarDerecho(int opcion, const QString &si);
    // Runs the events due within `ms` milliseconds (0: those pending).
    static void procesar(int ms = 0);
};

// PruebaConDemo with the test's own main-window data in `principal`; the one
// before comes back at the end.
class PruebaConPrincipal : public PruebaConDemo
{
protected:
    void SetUp() override;
    void TearDown() override;

    DatosPrincipal m_principal;

private:
    DatosPrincipal *m_anterior = nullptr;
};
