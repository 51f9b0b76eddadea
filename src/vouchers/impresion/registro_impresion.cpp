/*
 * Adds both voucher print windows to the window registry under their class names; each factory
 * builds a new window parented to the widget it is given.
 */
#include "vouchers/impresion/registro_impresion.h"

#include "vouchers/impresion/tfimprcomproba.h"
#include "vouchers/impresion/tfimprmascomproba.h"
#include "widgets/registroventanas.h"

void registrar_ventana_impresion()
{
    RegistroVentanas::registrar(QStringLiteral("Tfimprcomproba"), [](QWidget *padre) -> QWidget * {
        return new Tfimprcomproba(padre);
    });
    RegistroVentanas::registrar(
        QStringLiteral("Tfimprmascomproba"),
        [](QWidget *padre) -> QWidget * { return new Tfimprmascomproba(padre); });
}
