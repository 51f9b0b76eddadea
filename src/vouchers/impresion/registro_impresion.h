#pragma once

// Registers the voucher print window "Tfimprcomproba" and mass printing
// "Tfimprmascomproba" (opened modally by the main menu) with the window registry;
// called once at start-up. Tfimprcomproba is a modal dialog freed when it closes:
// a caller that creates it through the registry writes the voucher's id into
// fdmcnt->consecutivo_comprobante first and then runs it with exec().
void registrar_ventana_impresion();
