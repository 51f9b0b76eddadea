#include "vouchers/rules/comprobante.h"
