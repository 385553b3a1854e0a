// Starting libgsf, the library that reads the containers workbooks are kept in (the compound file of
// .xls, the zip package of .xlsx and .ods), once per process and quietly, and opening the members of a
// container without console noise.
#pragma once

#include <gsf/gsf-fwd.h>

#include <memory>

namespace phonecheck::spreadsheet {

// Owners of libgsf objects: each releases its reference (g_object_unref) when it goes.
struct GsfUnref {
    void operator()(void* object) const;
};
using GsfInputPtr = std::unique_ptr<GsfInput, GsfUnref>;
using GsfInfilePtr = std::unique_ptr<GsfInfile, GsfUnref>;

// Initialises libgsf the first time it is called (thread-safe; later calls do nothing) and keeps its
// container readers from writing their complaints about damaged files to the console: the loaders turn
// every such file into a WorkbookLoadError of their own.
void InitGsf();

// The member at index of storage (a new reference the caller releases), or nullptr when it cannot be
// opened. gsf_infile_child_by_index does the same, but also writes a warning in no log domain ("Unable to
// get child[0] for infile '?' because : insufficient blocks") to the console for every member whose data
// is damaged. A handler for that domain would catch every other library's messages too, so the
// container's own method is called instead: nothing is written, and the loader reports the damage.
GsfInput* OpenGsfChild(GsfInfile* storage, int index);

// While alive, drops what GLib's g_print and g_printerr would write and GLib's own warnings: libgsf's
// zip reader writes lines such as "Header is 0x7034b50" to standard error for a damaged member, and
// makes GLib warn ("g_date_time_unref: assertion 'datetime != NULL' failed") about a member with an
// impossible time stamp; the loader reports damage itself. The handlers in place before are restored on
// destruction. Meant for the short calls into libgsf of one loading thread.
class GsfConsoleSilence {
  public:
    GsfConsoleSilence();
    ~GsfConsoleSilence();
    GsfConsoleSilence(const GsfConsoleSilence&) = delete;
    GsfConsoleSilence& operator=(const GsfConsoleSilence&) = delete;

  private:
    void (*m_print)(const char*);
    void (*m_printError)(const char*);
    unsigned m_glibHandler;
    unsigned m_gobjectHandler;
};

}  // namespace phonecheck::spreadsheet
