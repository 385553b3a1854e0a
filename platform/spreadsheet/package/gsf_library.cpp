/*
 * Starts libgsf once per process and discards console noise through two shared callbacks. Handlers
 * for libgsf's own log domains are set at start-up and stay. Those for GLib's printing and
 * warnings last only as long as a scoped object.
 */
#include "platform/spreadsheet/package/gsf_library.h"

#include <glib-object.h>
#include <glib.h>
#include <gsf/gsf-infile-impl.h>
#include <gsf/gsf-utils.h>

#include <mutex>

namespace phonecheck::spreadsheet {
namespace {

void DropMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}
void DropText(const gchar*) {}

// G_LOG_LEVEL_ERROR is left out, so GLib's fatal errors are still reported.
constexpr auto kWarnings =
    static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE);

}  // namespace

void GsfUnref::operator()(void* object) const {
    g_object_unref(object);
}

void InitGsf() {
    static std::once_flag once;
    std::call_once(once, [] {
        gsf_init();
        for (const char* domain : {"libgsf:msole", "libgsf:zip"}) {
            g_log_set_handler(domain, static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK), DropMessage, nullptr);
        }
    });
}

GsfInput* OpenGsfChild(GsfInfile* storage, int index) {
    GError* error = nullptr;
    GsfInput* child = GSF_INFILE_CLASS(G_OBJECT_GET_CLASS(storage))->child_by_index(storage, index, &error);
    // Freed unread: the null child alone tells the caller of the failure.
    if (error != nullptr) {
        g_error_free(error);
    }
    return child;
}

// These handlers are process-wide and each object restores the print handlers it found, so
// lifetimes must nest: if A and then B are made and A goes first, B's end puts DropText back for
// good.
GsfConsoleSilence::GsfConsoleSilence()
    : m_print(g_set_print_handler(DropText)),
      m_printError(g_set_printerr_handler(DropText)),
      m_glibHandler(g_log_set_handler("GLib", kWarnings, DropMessage, nullptr)),
      m_gobjectHandler(g_log_set_handler("GLib-GObject", kWarnings, DropMessage, nullptr)) {}

GsfConsoleSilence::~GsfConsoleSilence() {
    g_log_remove_handler("GLib-GObject", m_gobjectHandler);
    g_log_remove_handler("GLib", m_glibHandler);
    g_set_printerr_handler(m_printError);
    g_set_print_handler(m_print);
}

}  // namespace phonecheck::spreadsheet
