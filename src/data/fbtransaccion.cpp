/*
 * Forwards activar to the C side, so the transaction replacement stays linked.
 */
#include "data/fbtransaccion.h"

extern "C" void fbtransaccion_activar_c(void);

namespace fbtransaccion {
void activar() { fbtransaccion_activar_c(); }
} // namespace fbtransaccion
