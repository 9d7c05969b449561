/*
 * Makes a definition, a runtime object, a word value and a data value, and disposes of them in
 * each of three ways, checking on the C library's heap whether their blocks are freed or kept.
 * Each way gets a fresh set of objects, since the previous set is gone by then. A separate
 * definition, keeper, makes the runtime object and the values and outlives all the rounds.
 */
#include "heap_check.h"
#include "plugin_under_check.h"
#include "stack_check.h"

namespace {

enum class Disposal { Operation, Delete, DestructorOnly };
// Indexed by the enum's numeric value, so the names must stay in the order of Disposal's members.
constexpr const char* kDisposalNames[] = {"its own operation (Destroy or Delete)", "delete (flags 1)",
                                          "an explicit destructor call (flags 0)"};

// After an explicit destructor call the block must still be allocated; after the two others, freed. An object only
// destroyed is then freed by the C library's free, the deallocator of the heap the walk found it on.
void expectDisposed(Report& report, const void* object, Disposal how, const char* what) {
  const bool live = isLiveCrtBlock(object);
  const bool keep = how == Disposal::DestructorOnly;
  report.check(live == keep, Text() << what << " after " << kDisposalNames[static_cast<int32_t>(how)]
                                    << (keep ? " is still allocated" : " is freed"));
  // Freed only if the walk still found it, so an object that was wrongly released already is
  // reported but not freed a second time.
  if (live && keep) free(const_cast<void*>(object));
}

}  // namespace

void checkDisposal(PluginUnderCheck& plugin) {
  Report& report = plugin.report;
  const ExpectedPlugin& expected = plugin.expected;
  CMvt* keeper = createDefinition(plugin);
  if (!keeper) return;
  // The first direction selector's ID, or 0 if the table has none. The round below reads a buffer
  // pointer out of this property's value, so the movement needs such a row.
  const uint32_t selectorId = [&] {
    for (int32_t i = 0; i < expected.rowCount; ++i) {
      if (isDirSelector(expected.rows[i])) return expected.rows[i].id;
    }
    return 0u;
  }();

  const Disposal disposals[] = {Disposal::Operation, Disposal::Delete, Disposal::DestructorOnly};
  for (Disposal how : disposals) {
    beginCallGroup();
    CMvt* definition = plugin.exports.CreateMvt(expected.movementId);
    CRunMvt* run = keeper->CreateRunMovement();
    CPropValue* word = keeper->GetPropertyValue(nullptr, expected.rows[0].id);
    CPropValue* data = keeper->GetPropertyValue(nullptr, selectorId);
    report.expectStackKept(endCallGroup(), "CreateMvt, CreateRunMovement, GetPropertyValue");
    if (!report.check(definition && run && word && data, "the objects to dispose of are made")) return;
    // Read now, because the value's memory may be gone after the disposal. Index 2 is offset 8
    // only with 4-byte pointers, so this relies on a 32-bit build.
    const void* buffer = reinterpret_cast<void* const*>(data)[2];  // a data value's buffer, at offset 8
    report.check(isLiveCrtBlock(definition) && isLiveCrtBlock(run) && isLiveCrtBlock(word) &&
                     isLiveCrtBlock(data) && isLiveCrtBlock(buffer),
                 "new plug-in objects are allocated blocks of the C library's heap");
    beginCallGroup();
    switch (how) {
      case Disposal::Operation:
        definition->Destroy();
        run->Destroy();
        word->Delete();
        data->Delete();
        break;
      case Disposal::Delete:
        delete definition;
        delete run;
        delete word;
        delete data;
        break;
      // Runs the destructors without releasing the objects' own memory, which expectDisposed then
      // confirms and frees.
      case Disposal::DestructorOnly:
        definition->~CMvt();
        run->~CRunMvt();
        word->~CPropValue();
        data->~CPropValue();
        break;
    }
    report.expectStackKept(endCallGroup(), kDisposalNames[static_cast<int32_t>(how)]);
    // The buffer must go in all three cases, even when the value's own block stays: releasing it
    // is the destructor's work, not that of the deallocation after it.
    report.check(!isLiveCrtBlock(buffer), Text() << "a data value's buffer after "
                                                 << kDisposalNames[static_cast<int32_t>(how)] << " is freed");
    expectDisposed(report, definition, how, "a definition object");
    expectDisposed(report, run, how, "a runtime object");
    expectDisposed(report, word, how, "a word value");
    expectDisposed(report, data, how, "a data value");
  }
  destroyDefinition(plugin, keeper);
}
