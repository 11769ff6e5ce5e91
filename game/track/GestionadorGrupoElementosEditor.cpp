/*
 * Disables the script on creation and leaves its lists untouched.
 */
#include "game/track/GestionadorGrupoElementosEditor.h"

namespace rally {

void GestionadorGrupoElementosEditor::OnCreate() {
    SetEnabled(false);
}

}  // namespace rally
