#pragma once

#include "data/clientdataset.h"
#include "data/lineaestado.h"
#include "data/money.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <exception>

// The main data module: both connections (company `Kelvara`, general `ConGeneral`),
// the configuration in memory, access rights, the user-name lookup and the fields
// through which windows hand values to one another. One instance, `fdm`, created
// before anything else and kept until the program ends.
class Tfdm
{
public:
    Tfdm();
    ~Tfdm();
    Tfdm(const Tfdm &) = delete;
    Tfdm &operator=(const Tfdm &) = delete;

    static const QString kKelvara;    // QtSql connection name of the company database
    static const QString kConGeneral; // and of the general database

    QSqlDatabase Kelvara() const;
    QSqlDatabase ConGeneral() const;

    // Disconnects, sets database, user and password, connects. Connecting the
    // general database runs ConGeneralAfterConnect.
    void conecte_kelvara(const QString &database, const QString &usuario, const QString &clave);
    void conecte_general(const QString &database, const QString &usuario, const QString &clave);
    bool general_conectada() const;

    // Looks the key up in memory by exact module, category and property. Missing:
    // "No se encontró la configuración " + property in an error box, empty value.
    bool configuracion(const QString &modulo, const QString &categoria, QString &valor,
                       const QString &propiedad);
    QString configuracion(const QString &modulo, const QString &categoria,
                          const QString &propiedad);
    // Reads the whole CONFIGURACION table again.
    void cargue_configuracion();

    // Right `opcion` of `modulo` for the logged user: administrators pass without a
    // query; otherwise ACUS_SI must be exactly "S".
    bool valide_acceso(const QString &modulo, int opcion);
    bool acceso_editacomproba(const QString &usuario, const QString &modulo, int opcion);
    // Full name of a user of the general database; missing: "Nombre de usuario
    // incorrecto" and an empty name.
    void valide_usuario(const QString &codigo, QString &nombre);
    // Marks the connected user as connected today (FECCON).
    void ConGeneralAfterConnect();
    // Shut-down: clears FECCON only when exactly one row of the user carries today.
    void desmarque_usuario_hoy();

    // The date format every date turned into text follows ("2015/02/17").
    static QString fecha_texto(const QDate &d);

    // --- Dataset set-up, error handling and status line (tfdm_errores.cpp) ---
    // Wires every client dataset owned (at any depth) by `owner`: fetch size, fetch
    // notice before and after each packet, and the error handlers.
    void ConfigurarProviders(QObject *owner);
    // Handler of refused applies (sender = the dataset whose statement failed).
    void ManejarError(ClientDataSet *sender, ClientDataSet *dataset, const std::exception &e);
    // Handler of a dataset's own edit, post or delete errors.
    void ManejarClientError(ClientDataSet *dataset, const std::exception &e);
    // Application-wide handler of errors that escape an event handler.
    void ENoManejada(const std::exception &e);
    void mostrar_advertencia(const QString &texto);
    void mostrar_mensaje();
    void quitar_mensaje();
    void mostrar_alerta(const QString &texto);
    // Appends date, time, user code and the raw message to ERRORES.TXT in the program
    // folder; a log that cannot be written is skipped silently.
    void registrar_error(const QString &mensaje);
    // The status line in use: the main window's once it exists.
    LineaEstado *linea_estado = &m_lineaMemoria;
    // The in-memory line used while no main window exists.
    LineaEstado *linea_memoria() { return &m_lineaMemoria; }

    // --- Document numbers, names and amounts in words (tfdm_documentos.cpp) ---
    // Zeros in front up to six characters; six or more are returned unchanged.
    static void complete_numero(const QString &texto, QString &salida);
    static QString complete_numero(const QString &texto);
    static void complete_numero_n(const QString &texto, int ancho, QString &salida);
    // Prefix and number of a sister module's document; types of 10 or less empty both.
    void numero_documento(int tipo, int id, QString &numero, QString &prefijo);
    void num_documento(int tipo, int id, QString &texto);
    void nombre_tipo(int tipo, QString &texto);
    // Caption of a column (NOMBRES_CAMPOS), or the column name itself.
    void nombre_campo(const QString &columna, QString &texto);
    QString nombre_campo(const QString &columna);
    // The amount in capital Spanish words and the configured currency words; an
    // amount of zero or less gives an empty text.
    void numero_a_letras(QString &texto, Money monto);
    void razon_anulacion(int tipo, int id, QString &texto);

    // Public fields.
    QString nombre_modulo;
    QString codigo_usuario;
    QString nombre_usuario;
    int sucursal_usuario = 0;
    int registros_por_paquete = 1000;
    int duracion_busqueda = 0;
    QString color_ventana;
    QString color_final_ventana;
    bool modo_mantenimiento = false;
    bool modo_seleccion = false;
    QString articulo_sel;
    bool revisar_contabilizacion = false;
    int tipo_doc_contabilizar = 0;
    int id_doc_contabilizar = 0;
    QString tipo_doc_formato;
    QString prefijo_formato;
    QString separador_importacion;
    QString delimitador_importacion;

    ClientDataSet CConfiguracion;
    ClientDataSet CCompania;

private:
    LineaEstadoMemoria m_lineaMemoria;
    bool acceso(const QString &usuario, const QString &modulo, int opcion);
    QString m_usuarioGeneral; // User_Name of ConGeneral
};

extern Tfdm *fdm;
