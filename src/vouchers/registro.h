#pragma once

// Registers the voucher windows (voucher entry...) with the window registry; called
// once at start-up.
void registrar_ventanas_comprobantes();
