#pragma once

#include "data/comando.h"
#include "data/db.h"
#include "data/money.h"
#include "data/tfdm.h"
#include "support/entornoprueba.h"
#include "vouchers/rules/comprobante.h"

#include <QMap>
#include <memory>

// The demo company (structure 1-2-4-6-8, the statutory chart with its auxiliaries
// and the NIIF chart as twin, centres 01..04) logged in as its owner, with one
// voucher in memory whose refusals reach `Tfdm::ManejarError` as in a window.
class PruebaComprobantes : public PruebaConBase
{
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        fdm->conecte_kelvara(entorno->rutaCompania(), QStringLiteral("SYSDBA"), {});
        fdm->cargue_configuracion();
        ventana = std::make_unique<QObject>();
        comp = new Comprobante(Tfdm::kKelvara, ventana.get());
        fdm->ConfigurarProviders(ventana.get());
    }

    void TearDown() override
    {
        ventana.reset();
        PruebaConBase::TearDown();
    }

    QSqlDatabase db() const { return fdm->Kelvara(); }
    QVariant escalar(const QString &sql, const QVariantMap &p = {})
    {
        return Db::scalar(db(), sql, p);
    }
    void sql(const QString &sql, const QVariantMap &p = {}) { Db::exec(db(), sql, p); }
    Money monto(const QString &sql, const QVariantMap &p = {})
    {
        const QVariant v = escalar(sql, p);
        return v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>() : Money::fromSql(v);
    }
    // Rows of a voucher table for one id; the table name is the test's own.
    int filas(const char *tabla, int id)
    {
        return escalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ENCO_CONSEC = :id")
                           .arg(QLatin1StringView(tabla)),
                       {{QStringLiteral("id"), id}})
            .toInt();
    }
    QString prefijo(const QString &tipo, const QString &pref)
    {
        return escalar(QStringLiteral("SELECT PREF_NUMERO FROM PREFIJOS_CONTA "
                                      "WHERE TICO_COD = :t AND PRCO_PREF = :p"),
                       {{QStringLiteral("t"), tipo}, {QStringLiteral("p"), pref}})
            .toString();
    }

    // A new voucher in memory, as voucher entry leaves it before the save.
    void nuevo(const QString &numero, const QString &fecha = QStringLiteral("20260115"),
               const QString &tipo = QStringLiteral("NCO"),
               const QString &pref = QStringLiteral("BOG"),
               const QString &repniif = QStringLiteral("N"))
    {
        comp->nuevo(QStringLiteral("CONTADOR"));
        ClientDataSet &e = comp->encabezado();
        e.fijar(0, QStringLiteral("TICO_COD"), tipo);
        e.fijar(0, QStringLiteral("PRCO_PREF"), pref);
        e.fijar(0, QStringLiteral("ENCO_NUMERO"), numero);
        e.fijar(0, QStringLiteral("ENCO_FECHA"), fecha);
        e.fijar(0, QStringLiteral("ENCO_CONCEPTO"), QStringLiteral("Prueba ") + numero);
        e.fijar(0, QStringLiteral("ENCO_REPNIIF"), repniif);
    }

    struct Linea
    {
        QString cuenta;
        qint64 debito = 0, credito = 0; // cents
        QString nit, proyecto, centro, articulo;
    };
    int linea(Libro libro, const Linea &l)
    {
        ClientDataSet &ds = comp->lineas(libro);
        const int f = comp->agregarLinea(libro);
        ds.fijar(f, QStringLiteral("CUEN_COD"), l.cuenta);
        ds.fijar(f, QStringLiteral("CODE_DEBITO"), QVariant::fromValue(Money::fromCents(l.debito)));
        ds.fijar(f, QStringLiteral("CODE_CREDITO"),
                 QVariant::fromValue(Money::fromCents(l.credito)));
        ds.fijar(f, QStringLiteral("CODE_CONCEPTO"), QStringLiteral("Línea de ") + l.cuenta);
        if (!l.nit.isNull())
            ds.fijar(f, QStringLiteral("TERC_NIT"), l.nit);
        if (!l.proyecto.isNull())
            ds.fijar(f, QStringLiteral("PROY_COD"), l.proyecto);
        if (!l.centro.isNull())
            ds.fijar(f, QStringLiteral("CENT_COD"), l.centro);
        if (!l.articulo.isNull())
            ds.fijar(f, QStringLiteral("ARTI_COD"), l.articulo);
        return f;
    }

public:
    // Every stored balance, summed over the users, keyed by table, book, account,
    // detail, year and period; rows whose sums are zero are left out.
    using MapaSaldos = QMap<QString, std::pair<qint64, qint64>>;
    MapaSaldos saldosGuardados();
    // The same, worked out here from the voucher lines and ESTRUCTURA.
    MapaSaldos saldosDeLasLineas();

protected:
    std::unique_ptr<QObject> ventana;
    Comprobante *comp = nullptr;
};

// Prints a difference of balances readably when an expectation fails.
std::string diferencia(const PruebaComprobantes::MapaSaldos &a,
                       const PruebaComprobantes::MapaSaldos &b);
