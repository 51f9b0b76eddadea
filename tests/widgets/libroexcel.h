/*
 * Reads back the first sheet of an .xlsx in two passes over separate zip entries. The
 * shared-strings list is read first, then each sheet cell's `<v>` value is resolved into `celdas`.
 * Cells of type "s" are looked up in that list by index. Every other cell keeps its raw value text
 * and records in `numeros` whether it was written as a number. `valido` reports only whether the
 * sheet XML parsed, and `error` holds the unzip or parser message.
 */
#pragma once

#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

// Reads back the first sheet of a workbook the program wrote: the workbook is a
// zip of XML parts, taken out with the `unzip` tool.
struct LibroExcel
{
    bool valido = false;
    QString error;
    QHash<QString, QString> celdas; // "B2" -> text, or the number as written
    // Set only for cells that are not shared strings. `value()` gives false for any missing
    // reference.
    QHash<QString, bool> numeros;

    QString celda(const QString &ref) const { return celdas.value(ref); }
    bool esNumero(const QString &ref) const { return numeros.value(ref); }

    static bool hayUnzip()
    {
        return !QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty();
    }

    // `unzip -p` writes one zip entry to standard output. A timeout of 30 s or a nonzero exit
    // fills `error` with the stderr text and returns an empty array.
    static QByteArray parte(const QString &ruta, const QString &nombre, QString &error)
    {
        QProcess p;
        p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), ruta, nombre});
        if (!p.waitForFinished(30000) || p.exitCode() != 0) {
            error = QStringLiteral("unzip falló con %1: %2")
                        .arg(nombre, QString::fromLocal8Bit(p.readAllStandardError()));
            return {};
        }
        return p.readAllStandardOutput();
    }

    static LibroExcel leer(const QString &ruta)
    {
        LibroExcel l;
        if (!hayUnzip()) {
            l.error = QStringLiteral("no está la herramienta unzip");
            return l;
        }
        QStringList compartidos;
        {
            // Read first because "s" cells in the sheet are indexes into this list. All `<t>` runs
            // inside one `<si>` are joined, so rich text comes back as one string. A workbook
            // without this entry leaves the list empty.
            const QByteArray xml = parte(ruta, QStringLiteral("xl/sharedStrings.xml"), l.error);
            QXmlStreamReader r(xml);
            QString actual;
            bool dentro = false;
            while (!r.atEnd()) {
                r.readNext();
                if (r.isStartElement() && r.name() == QLatin1String("si")) {
                    dentro = true;
                    actual.clear();
                } else if (r.isStartElement() && r.name() == QLatin1String("t") && dentro) {
                    actual += r.readElementText();
                } else if (r.isEndElement() && r.name() == QLatin1String("si")) {
                    compartidos << actual;
                    dentro = false;
                }
            }
        }
        const QByteArray hoja = parte(ruta, QStringLiteral("xl/worksheets/sheet1.xml"), l.error);
        // An empty sheet means unzip failed, so the result stays invalid with the error set by
        // `parte`.
        if (hoja.isEmpty())
            return l;
        QXmlStreamReader r(hoja);
        QString ref;
        QString tipo;
        while (!r.atEnd()) {
            r.readNext();
            // `ref` and `tipo` keep the values of the latest `<c>` until its `<v>` is read.
            if (r.isStartElement() && r.name() == QLatin1String("c")) {
                ref = r.attributes().value(QLatin1String("r")).toString();
                tipo = r.attributes().value(QLatin1String("t")).toString();
            } else if (r.isStartElement() && r.name() == QLatin1String("v")) {
                const QString v = r.readElementText();
                if (tipo == QLatin1String("s")) {
                    // A shared index out of range yields an empty string through `value()`.
                    l.celdas.insert(ref, compartidos.value(v.toInt()));
                } else {
                    l.celdas.insert(ref, v);
                    // A missing t attribute or "n" counts as a number. Types such as "b" or "str"
                    // count as text.
                    l.numeros.insert(ref, tipo.isEmpty() || tipo == QLatin1String("n"));
                }
            }
        }
        l.valido = !r.hasError();
        if (r.hasError())
            l.error = r.errorString();
        return l;
    }
};
