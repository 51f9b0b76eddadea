#pragma once

#include "data/clientdataset.h"

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

// Data module of third parties (TERCEROS, keyed by NIT): the check digit, the
// lookups every window that takes a NIT uses, the shared datasets the windows of
// third parties take their statements from, and the fields through which one
// window hands a third party to the next. One instance, `fdmter`, created at
// start-up and kept until the program ends; it works on the company connection.
class Tfdmter : public QObject
{
    Q_OBJECT
public:
    Tfdmter();

    // The NIT's check digit; a NIT that has none (not only digits 0-9, or more than
    // fifteen) shows why in an error box and answers empty.
    static std::optional<int> dv(const QString &nit);
    // Whether a third party with exactly that NIT exists, active or not. Silent.
    bool existe_nit(const QString &nit);
    // Name of the ACTIVE third party with exactly that NIT; empty when there is
    // none or it is inactive. Silent.
    void nom_tercero(const QString &nit, QString &nombre);
    QString nom_tercero(const QString &nit);
    // Whether the third party exists and is active (procedure EXISTE_TERCERO);
    // otherwise shows "Tercero Inactivo o no encontrado." and answers false.
    bool valide_tercero(const QString &nit);

    // --- Shared datasets: windows copy their connection, statement and table ---
    // One third party (parameter NIT) and its detail rows (parameter TERC_NIT).
    ClientDataSet TTercero{this};
    ClientDataSet TClientes{this};
    ClientDataSet TProveedores{this};
    ClientDataSet TSucursal{this};
    ClientDataSet TContactos{this};
    ClientDataSet Templeados{this};
    ClientDataSet Tadministrdoras{this};
    ClientDataSet Ttransport{this};
    ClientDataSet Tdepositos{this};
    // Statements set by their callers (QTercero starts as every third party).
    ClientDataSet QTerceros{this};
    ClientDataSet QTercero{this};
    ClientDataSet QNomterc{this};
    ClientDataSet Qdocsterc{this};
    // Catalogues offered by the windows of third parties.
    ClientDataSet TCiudades{this};
    ClientDataSet TPaises{this};
    ClientDataSet Ttipoid{this};
    // Documents of one third party (parameter NIT).
    ClientDataSet TDocsterc{this};

    // The detail datasets of TTercero, in the order the windows show them.
    QList<ClientDataSet *> detalles_tercero();

    // --- Parameter fields: written by one window, read and cleared by the next ---
    QString nit_sel;               // NIT chosen in the browse window, or the NIT to create
    QString nombre_tercero_sel;    // its name, for the list of a third party's vouchers
    QString nit_editar;            // NIT for the modify and documents windows
    QString ciudad_sel;            // city chosen in the city list
    bool destino_mandante = false; // the NIT picked goes to the voucher's mandante
};

extern Tfdmter *fdmter;
