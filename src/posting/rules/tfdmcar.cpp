/*
 * Global pointer to this posting module, null until something assigns it.
 */
#include "posting/rules/tfdmcar.h"

Tfdmcar *fdmcar = nullptr;

Tfdmcar::Tfdmcar() = default;
