/*
 * Runs a report window's request from start to end. It fills blank ranges, runs the query with an
 * optional notice shown, and stops with a message on an empty result. It then resolves the title,
 * loads and adjusts the layout, and merges the parameters. Finally it either hands the rows to the
 * window's exporter or paginates them through the print system. Both ejecutar_informe and
 * exportar_informe go through correr, which hands any std::exception to Aplicacion::manejar and
 * returns Fallido without closing the window.
 */
#include "reports/motor/informe.h"

#include "data/mensajes.h"
#include "data/tfdm.h"
#include "reports/motor/paginador.h"
#include "widgets/aplicacion.h"

#include <QLineEdit>
#include <QWidget>

namespace {

const QString kSinDatos = QStringLiteral("No hay datos que cumplan con los rangos indicados.");
const QString kAccesoNegado =
    QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");

// A QPointer becomes null once its widget is destroyed, so closing is skipped for a window that is
// already gone.
void cerrar(PeticionInforme &p)
{
    if (p.cerrar_ventana && p.ventana)
        p.ventana->close();
}

void rellenarRangos(PeticionInforme &p)
{
    for (const auto &[desde, hasta] : p.rangos) {
        if (!desde || !hasta)
            continue;
        // When both ends are blank they select the whole range, "0" to "ZZ"; a lone end value is
        // left as it is.
        if (desde->text().isEmpty() && hasta->text().isEmpty()) {
            desde->setText(QStringLiteral("0"));
            hasta->setText(QStringLiteral("ZZ"));
        } else if (p.copiar_inicio_solo && hasta->text().isEmpty()) {
            hasta->setText(desde->text());
        }
    }
}

ResultadoInforme correr(PeticionInforme &p, bool exportando)
{
    try {
        // repaint draws the notice at once, because the query that follows runs before control
        // returns to the event loop.
        if (p.aviso) {
            p.aviso->show();
            p.aviso->repaint();
        }
        rellenarRangos(p);
        // Without a query function the run continues with empty data, which the empty-result test
        // below stops unless probar_vacio is off.
        const DatosReporte datos = p.consultar ? p.consultar() : DatosReporte{};
        if (p.aviso)
            p.aviso->hide();
        if (p.probar_vacio && datos.vacio()) {
            mostrar_informacion(kSinDatos);
            cerrar(p);
            return ResultadoInforme::SinDatos;
        }
        QString titulo = p.titulo_fijo;
        // A filled title box wins. compone_titulo only fills an empty box, and its text is written
        // back into that box.
        if (p.titulo) {
            if (p.titulo->text().isEmpty() && p.compone_titulo)
                p.titulo->setText(p.compone_titulo());
            titulo = p.titulo->text();
        }
        // The project is opened and checked before anything is shown, so a missing
        // layout fails here and not after the user has chosen the output.
        const DisenoReporte diseno = [&] {
            DisenoReporte d = ProyectoReportes::abrir(p.proyecto).reporte(p.reporte);
            if (p.ajustar)
                p.ajustar(d);
            return d;
        }();
        // Window parameters are inserted after the four standard ones, so a window key with the
        // same name replaces the standard value.
        QVariantMap params = parametros_informe(titulo);
        for (auto it = p.parametros.cbegin(); it != p.parametros.cend(); ++it)
            params.insert(it.key(), it.value());

        ResultadoInforme r = ResultadoInforme::Generado;
        if (exportando) {
            p.exportar(datos);
            r = ResultadoInforme::Exportado;
        } else {
            // Pagination is handed to the print system as a callback, together with the window; a
            // false result is reported as Cancelado.
            const bool hecho = p.sistema.ejecutar(
                [&] {
                    DocumentoReporte doc = Paginador::paginar(diseno, datos, params);
                    if (doc.titulo.isEmpty())
                        doc.titulo = p.reporte;
                    return doc;
                },
                p.ventana);
            r = hecho ? ResultadoInforme::Generado : ResultadoInforme::Cancelado;
        }
        cerrar(p);
        return r;
    } catch (const std::exception &e) {
        Aplicacion::manejar(e);
        return ResultadoInforme::Fallido;
    }
}

} // namespace

QVariantMap parametros_informe(const QString &titulo)
{
    QVariantMap m;
    QString compania;
    QString usuario;
    if (fdm) {
        compania = fdm->configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
                                      QStringLiteral("NOMBRE COMPAÑIA"));
        usuario = fdm->nombre_usuario;
    }
    m.insert(QStringLiteral("NomCia"), compania);
    m.insert(QStringLiteral("Compania"), compania);
    m.insert(QStringLiteral("Titulo"), titulo);
    m.insert(QStringLiteral("Usuario"), usuario);
    return m;
}

DocumentoReporte generar_informe(const QString &proyecto, const QString &reporte,
                                 const DatosReporte &datos, const QVariantMap &parametros,
                                 const std::function<void(DisenoReporte &)> &ajustar)
{
    DisenoReporte d = ProyectoReportes::abrir(proyecto).reporte(reporte);
    if (ajustar)
        ajustar(d);
    DocumentoReporte doc = Paginador::paginar(d, datos, parametros);
    if (doc.titulo.isEmpty())
        doc.titulo = reporte;
    return doc;
}

ResultadoInforme ejecutar_informe(PeticionInforme &p)
{
    return correr(p, false);
}

ResultadoInforme exportar_informe(PeticionInforme &p, int opcion)
{
    // Without the data module no right can be checked, so the export is refused.
    if (!fdm || !fdm->valide_acceso(QStringLiteral("CONTABILIDAD"), opcion)) {
        mostrar_informacion(kAccesoNegado);
        return ResultadoInforme::Rechazado;
    }
    // Without an exporter, the export button falls back to a normal print run.
    if (!p.exportar)
        return correr(p, false);
    return correr(p, true);
}
