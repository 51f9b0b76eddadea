/*
 * Provides the message and file-dialog services with Qt's modal dialogs, each parented to
 * whichever window is active at the time of the call. Message boxes get a Spanish title chosen by
 * kind and Spanish buttons. The save dialog also records which of its filters the user ended on,
 * so a caller can later ask filtroElegido which format was meant.
 */
#include "widgets/mensajesqt.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Null when no window of the application is active; the dialog then opens as a top-level window.
QWidget *padre() { return QApplication::activeWindow(); }

QString titulo(Mensajes::Tipo t)
{
    switch (t) {
    case Mensajes::Tipo::Error:
        return QStringLiteral("Error");
    case Mensajes::Tipo::Advertencia:
        return QStringLiteral("Advertencia");
    case Mensajes::Tipo::Pregunta:
        return QStringLiteral("Confirmación");
    // Información and any other kind fall here.
    default:
        return QStringLiteral("Información");
    }
}

} // namespace

void MensajesQt::mostrar(Tipo tipo, const QString &texto)
{
    QMessageBox box(padre());
    box.setWindowTitle(titulo(tipo));
    box.setText(texto);
    // Pregunta shown through mostrar gets the information icon, like Información.
    box.setIcon(tipo == Tipo::Error         ? QMessageBox::Critical
                : tipo == Tipo::Advertencia ? QMessageBox::Warning
                                            : QMessageBox::Information);
    box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
    box.exec();
}

Mensajes::Respuesta MensajesQt::preguntar(const QString &texto, bool conCancelar)
{
    QMessageBox box(padre());
    box.setWindowTitle(titulo(Tipo::Pregunta));
    box.setText(texto);
    box.setIcon(QMessageBox::Question);
    QPushButton *si = box.addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    QPushButton *cancelar =
        conCancelar ? box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole) : nullptr;
    // Enter answers Sí; Escape answers Cancelar when that button is offered and No otherwise.
    box.setDefaultButton(si);
    box.setEscapeButton(cancelar ? cancelar : no);
    box.exec();
    // Closing the box any way other than Sí or Cancelar counts as No.
    if (box.clickedButton() == si)
        return Respuesta::Si;
    if (cancelar && box.clickedButton() == cancelar)
        return Respuesta::Cancelar;
    return Respuesta::No;
}

QString MensajesQt::archivoAbrir(const QString &titulo, const QString &filtro)
{
    return QFileDialog::getOpenFileName(padre(), titulo, {}, filtro);
}

QString MensajesQt::archivoGuardar(const QString &titulo, const QString &sugerido,
                                   const QString &filtro)
{
    QString elegido;
    const QString archivo =
        QFileDialog::getSaveFileName(padre(), titulo, sugerido, filtro, &elegido);
    // Position of the chosen filter in the ";;" list, counted from 1. When the text is not found,
    // for example after a cancelled dialog, indexOf gives -1, which becomes 0 and is then raised
    // to 1. Example: filters "A;;B;;C" with "B" chosen give 2.
    m_filtroElegido = int(filtro.split(QStringLiteral(";;")).indexOf(elegido)) + 1;
    if (m_filtroElegido < 1)
        m_filtroElegido = 1;
    return archivo;
}

void MensajesQt::beep() { QApplication::beep(); }
