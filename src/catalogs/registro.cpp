/*
 * Fills the window registry with the catalog windows. The account, NIIF account and third-party
 * windows register through their own functions, while centres, concepts and voucher types are
 * added here by class name, each with a factory from VentanaCatalogo.
 */
#include "catalogs/registro.h"

#include "catalogs/tfcentros.h"
#include "catalogs/tfconceptos.h"
#include "catalogs/tfcuentas.h"
#include "catalogs/tfcuentasniif.h"
#include "catalogs/tfterceros.h"
#include "catalogs/tftipodoc.h"
#include "widgets/registroventanas.h"

void registrar_ventanas_catalogos()
{
    // Each catalog window adds its factory here as it is built.
    registrar_ventanas_cuentas();
    registrar_ventanas_cuentas_niif();
    registrar_ventanas_terceros();
    RegistroVentanas::registrar(QStringLiteral("Tfcentros"), VentanaCatalogo::fabrica<Tfcentros>());
    RegistroVentanas::registrar(QStringLiteral("Tfconceptos"),
                                VentanaCatalogo::fabrica<Tfconceptos>());
    RegistroVentanas::registrar(QStringLiteral("Tftipodoc"), VentanaCatalogo::fabrica<Tftipodoc>());
}
