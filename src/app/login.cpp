/*
 * Runs the main window's first-activation login as ordered steps. It checks the launcher's
 * parameters, connects the company database, and reads configuration and the database revision. It
 * then connects the general database and reads the administrator flag, the user's name, the
 * company row, colours and the user's company row. Finally it opens start-up windows and disables
 * menus the user has no right to. Results go into DatosPrincipal and the global data modules `fdm`
 * and `fdmcnt`, and reach the screen only through VistaLogin, so the steps run without widgets.
 * `fdm` and `fdmcnt` must be set before ejecutar is called. login_pendiente turns false only after
 * the last step.
 */
#include "app/login.h"

#include "data/clave.h"
#include "data/comando.h"
#include "data/conversion.h"
#include "data/datosprincipal.h"
#include "data/db.h"
#include "data/mensajes.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>

namespace {

// The module and section keys passed to fdm->configuration reads and access checks.
const QString kModulo = QStringLiteral("CONTABILIDAD");
const QString kGeneral = QStringLiteral("GENERAL");

} // namespace

LoginPrincipal::LoginPrincipal(DatosPrincipal &principal, VistaLogin &vista)
    : m_principal(principal), m_vista(vista)
{
}

// For example, ubicacion "/srv" and compania "01" give "/srv/datos/01/kelvara.fdb".
QString LoginPrincipal::ruta_compania(const QString &ubicacion, const QString &compania)
{
    return ubicacion + QStringLiteral("/datos/") + compania + QStringLiteral("/kelvara.fdb");
}

QString LoginPrincipal::ruta_general(const QString &ubicacion)
{
    return ubicacion + QStringLiteral("/datos/general.fdb");
}

// Leaves login_pendiente set. The caller gets Rechazado once the message is shown and the main
// window is closed.
ResultadoLogin LoginPrincipal::rechazar(const QString &mensaje)
{
    mostrar_error(mensaje);
    m_vista.cerrar_principal();
    return ResultadoLogin::Rechazado;
}

ResultadoLogin LoginPrincipal::ejecutar(const QStringList &parametros)
{
    // After a completed login, later activations return Aceptado without repeating any step.
    if (!m_principal.login_pendiente)
        return ResultadoLogin::Aceptado;
    try {
        // An exception from any step is reported through fdm->ENoManejada and returns Error. The
        // steps already done, such as open connections, are not undone.
        return pasos(parametros);
    } catch (const std::exception &e) {
        // Reported like any unhandled error; the login stays pending.
        fdm->ENoManejada(e);
        return ResultadoLogin::Error;
    }
}

ResultadoLogin LoginPrincipal::pasos(const QStringList &p)
{
    // 1. The launcher's signature: "ENTRADA" and a password.
    if (p.value(3).isEmpty() || p.value(0) != QStringLiteral("ENTRADA"))
        return rechazar(QStringLiteral(
            "Acceso no permitido. Ingrese al módulo principal especificando un usuario válido."));

    // 2. Command line.
    const QString usuario = p.value(1);
    const QString compania = p.value(2);
    m_principal.separador = QStringLiteral("/");
    m_principal.usuario_login = usuario;
    m_principal.compania_login = compania;
    m_principal.ubicacion_bd = p.value(4);
    m_principal.clave_bd = descifre_clave(p.value(3));

    // 3. Company database.
    const QString ubicacion = m_principal.ubicaciondb();
    fdm->conecte_kelvara(ruta_compania(ubicacion, compania), usuario, m_principal.clave_bd);

    // 4-5. Configuration and the values copied from it.
    fdm->cargue_configuracion();
    fdm->registros_por_paquete = entero_estricto(fdm->configuracion(
        kGeneral, kGeneral, QStringLiteral("NUMERO DE REGISTROS A TRANSMITIR SIMULTANEAMENTE")));
    // The configured duration is stored multiplied by 1000.
    fdm->duracion_busqueda = entero_estricto(fdm->configuracion(
                                 kGeneral, kGeneral, QStringLiteral("DURACION DE LAS BUSQUEDAS"))) *
                             1000;

    // 6. Database revision.
    {
        // Only the first revision row is shown. A date goes through Tfdm::fecha_texto; any other
        // type is shown as its text.
        QSqlQuery q = Db::exec(fdm->Kelvara(), QStringLiteral("select revi_fecha from revision"));
        if (q.next()) {
            const QVariant v = valorColumna(q.record(), 0);
            m_vista.agregar_revision(v.metaType().id() == QMetaType::QDate
                                         ? Tfdm::fecha_texto(v.toDate())
                                         : v.toString());
        }
    }

    // 7. General database; connecting marks the user as connected today.
    fdm->conecte_general(ruta_general(ubicacion), usuario, m_principal.clave_bd);

    // 8. Administrator flag.
    m_principal.usuario_administrador =
        Db::scalar(fdm->ConGeneral(),
                   QStringLiteral("select usua_admin from usuario where usua_cod = :cod"),
                   {{QStringLiteral("cod"), usuario}})
            .toString() == QStringLiteral("S");

    // 9. User's name.
    fdm->valide_usuario(usuario, fdm->nombre_usuario);

    // 10. Company row.
    fdm->CCompania.setPacketRecords(-1);
    fdm->CCompania.open();
    // When the company code isn't found, the company fields keep their previous values, no logo is
    // shown and the login goes on.
    const int fila = fdm->CCompania.localizar({QStringLiteral("COMP_COD")}, {compania});
    if (fila >= 0) {
        const auto &c = fdm->CCompania;
        m_principal.nombre_compania = c.texto(fila, QStringLiteral("COM_NOMBRE"));
        m_principal.nit_compania = c.texto(fila, QStringLiteral("COMP_NIT"));
        m_principal.direccion_compania = c.texto(fila, QStringLiteral("COMP_DIR"));
        m_principal.telefonos_compania = c.texto(fila, QStringLiteral("COMP_TELS"));
        m_principal.encabezado_compania = c.texto(fila, QStringLiteral("COMP_ENCABEZADO"));
        m_principal.logo_compania_datos = c.valor(fila, QStringLiteral("COMP_LOGO")).toByteArray();
        m_vista.mostrar_logo(m_principal.logo_compania_datos);
    }

    // 11. Colours.
    fdm->color_ventana =
        fdm->configuracion(kModulo, kGeneral, QStringLiteral("COLOR VENTANA PRINCIPAL"));
    fdm->color_final_ventana =
        fdm->configuracion(kModulo, kGeneral, QStringLiteral("COLOR FINAL VENTANA PRINCIPAL"));
    m_vista.aplicar_colores(fdm->color_ventana, fdm->color_final_ventana);

    // 12-13.
    fdm->codigo_usuario = usuario;
    // nombre_usuario is filled by valide_usuario above; an empty name means the general database
    // doesn't know the user.
    if (fdm->nombre_usuario.isEmpty())
        return rechazar(QStringLiteral("Usuario no registrado."));

    // 14. The user's row of the company database.
    {
        const QList<QVariantMap> filas =
            Comando(fdm->Kelvara())
                .consultar(QStringLiteral("select * from usuario where user_cod = :cod"),
                           {{QStringLiteral("cod"), usuario}});
        // The user also needs a row in the company database. Its branch, working year and working
        // period are copied from it.
        if (filas.isEmpty())
            return rechazar(QStringLiteral("Nombre de usuario incorrecto"));
        const QVariantMap &u = filas.first();
        fdm->sucursal_usuario = u.value(QStringLiteral("SUCU_ID")).toInt();
        m_vista.mostrar_usuario(fdm->nombre_usuario);
        fdmcnt->ano_trabajo = u.value(QStringLiteral("USER_ANOCNT")).toString();
        fdmcnt->mes_trabajo = u.value(QStringLiteral("USER_PERCNT")).toInt();
    }

    // 15.
    m_vista.mostrar_compania(
        fdm->configuracion(kGeneral, kGeneral, QStringLiteral("NOMBRE COMPAÑIA")));

    // 16. Pending documents at start.
    if (fdm->configuracion(
            kModulo, kGeneral,
            QStringLiteral("MOSTRAR COMPROBANTES SIN CONTABILIZAR AL ENTRAR AL MODULO")) ==
        QStringLiteral("SI"))
        m_vista.abrir_modal(QStringLiteral("Tfsincontab"));

    // 17.
    fdmcnt->balance_desactualizado = true;

    // 18. Trial balance at start.
    if (fdm->configuracion(kModulo, kGeneral,
                           QStringLiteral("MOSTRAR EL BALANCE DE PRUEBA AL ENTRAR AL MODULO")) ==
        QStringLiteral("SI")) {
        // Access option 150 decides whether the trial balance opens or an access message is shown
        // instead.
        if (fdm->valide_acceso(kModulo, 150))
            m_vista.abrir_hija(QStringLiteral("Tfbalanceprueba"));
        else
            mostrar_error(QStringLiteral(
                "Acceso no permitido. comuníquese con el administrador del sistema."));
    }

    // 19. Statement menus by right.
    const std::pair<int, const char *> menus[] = {
        {120, "Generales1"}, {121, "Detallados1"}, {122, "Comparativos1"}};
    for (const auto &[opcion, menu] : menus)
        if (!fdm->valide_acceso(kModulo, opcion))
            m_vista.deshabilitar_menu(QString::fromLatin1(menu));

    // 20-21.
    m_principal.login_pendiente = false;
    m_vista.sondear_mensajes();
    return ResultadoLogin::Aceptado;
}
