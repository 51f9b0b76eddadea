#pragma once

#include <QString>
#include <QVariantMap>

// The statement behind the "Buscar" button of a browse window: the window's base
// statement, one condition on the chosen column, the active-rows condition and the
// order. Column names come from the window's own definition; the text the user
// typed is always a bound parameter, never part of the statement.
class ConsultaBusqueda
{
public:
    struct Criterio
    {
        QString columna;                // chosen in "Buscar en:"
        QString texto;                  // the search box
        bool cualquierPosicion = false; // "Buscar e&n cualquier posición"
        bool mostrarInactivos = false;  // "Mostrar inactivas"
    };
    struct Sentencia
    {
        QString sql;
        QVariantMap parametros; // by name, without the colon
    };

    QString base;          // "select * from cuentas "
    QString columnaActiva; // "CUEN_ACTIVA"; empty: the table has no inactive rows
    QString valorActivo = QStringLiteral("S");

    // The search: with a text, the column (upper-cased by the database on both
    // sides) contains it anywhere or sorts at or after it; without "mostrar
    // inactivos", only active rows; ordered by the column.
    Sentencia construir(const Criterio &c) const;
    // The statement a window opens with: active rows in the given order.
    Sentencia inicial(const QString &orden) const;

    // The text as a LIKE pattern that matches it literally: the escape character,
    // '%' and '_' are escaped with '\'.
    static QString escaparLike(const QString &texto);
};
