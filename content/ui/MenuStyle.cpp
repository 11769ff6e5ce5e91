/*
 * Holds the one shared default style, built on first use.
 */
#include "content/ui/MenuStyle.h"

namespace content {

const MenuStyle& MenuStyle::Default() {
    static const MenuStyle style;
    return style;
}

}  // namespace content
