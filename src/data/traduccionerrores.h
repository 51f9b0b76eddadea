#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Turns the database's refusals into the Spanish messages users see. The texts
// recognised are Firebird's own (as they come through the SQL driver).
class TraduccionErrores
{
public:
    enum class Origen {
        Aplicar,    // a dataset's pending changes were refused while being written
        Conjunto,   // a dataset's own edit, post or delete failed
        NoManejado, // anything that escaped an event handler
    };

    struct Contexto
    {
        Origen origen = Origen::NoManejado;
        bool deBaseDatos = false; // the error came from the database driver
        QString tabla;            // the dataset's table ("CUENTAS")
        // Captions of the required fields left empty, given the column the
        // database named; the column's own caption when nothing better is known.
        std::function<QStringList(const QString &columna)> camposFaltantes;
        // Captions of the dataset's key fields.
        std::function<QStringList()> camposLlave;
    };

    static QString traducir(const QString &mensaje, const Contexto &c);

    // "CUENTAS" -> "Cuentas": how a table is named to users in these messages.
    static QString nombreTabla(const QString &tabla);
    // The column a NOT NULL refusal names ("CUEN_NOM"), or empty.
    static QString columnaNula(const QString &mensaje);
};
