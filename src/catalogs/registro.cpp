#include "catalogs/registro.h"

#include "widgets/registroventanas.h"

void registrar_ventanas_catalogos()
{
    // Each catalog window adds its factory here as it is built.
}
