/*
 * Global pointer to this posting module, null until something assigns it.
 */
#include "posting/rules/tfdmcxp.h"

Tfdmcxp *fdmcxp = nullptr;

Tfdmcxp::Tfdmcxp() = default;
