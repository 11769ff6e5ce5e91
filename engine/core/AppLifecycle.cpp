/*
 * Keeps one process-wide background flag and a count that rises only when the flag turns from
 * false to true, so repeated reports count once.
 */
#include "engine/core/AppLifecycle.h"

namespace engine {
namespace {

bool in_background = false;
int times_sent_back = 0;

}  // namespace

void AppLifecycle::SetInBackground(bool background) {
    if (background && !in_background) {
        ++times_sent_back;
    }
    in_background = background;
}

bool AppLifecycle::InBackground() {
    return in_background;
}

int AppLifecycle::TimesSentBack() {
    return times_sent_back;
}

}  // namespace engine
