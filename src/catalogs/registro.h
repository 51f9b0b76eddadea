#pragma once

// Registers the catalog windows (charts of accounts, third parties, centres, voucher
// types...) with the window registry; called once at start-up.
void registrar_ventanas_catalogos();
