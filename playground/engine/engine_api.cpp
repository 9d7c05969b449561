// The engine's face towards JavaScript (engine.js wraps it): every answer is an Answer, JSON text or an error
// message, so that no C++ exception reaches the page.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "c_runtime_rand.h"
#include "engine_description.h"
#include "engine_run.h"
#include "engine_tune.h"
#include "frame_data.h"
#include "host_settings.h"
#include "jump_figures.h"
#include "jump_targets.h"
#include "level.h"
#include "level_error.h"
#include "linked_movements.h"
#include "linked_plugins.h"
#include "object_figures.h"
#include "object_report.h"
#include "property_rows.h"
#include "scenery.h"

using nlohmann::json;

namespace {

// The name the loader gives the level in its messages, as the command-line playground would for level.json.
const std::string kLevelPath = "level.json";

struct Answer {
  std::string error;  // empty on success
  std::string text;   // JSON, or the data file's text
};

template <typename Work>
Answer answer(Work work) {
  try {
    return {"", work()};
  } catch (const std::exception& error) {
    return {error.what(), ""};
  }
}

Answer describeEngine() {
  return answer([] { return engineDescription().dump(); });
}

Answer properties(const std::string& plugin, const std::string& params) {
  return answer([&] {
    const MovementParameters& movement = linkedMovement(plugin);
    return propertyRows(movement, *definitionWith(movement, json::parse(params))).dump();
  });
}

Answer setProperty(const std::string& plugin, const std::string& params, uint32_t id, const std::string& value) {
  return answer([&] { return withProperty(linkedMovement(plugin), json::parse(params), id, json::parse(value)).dump(); });
}

// The settings as the host's property grid shows them, under the object's name, as text to carry into the host.
Answer hostSettings(const std::string& plugin, const std::string& params, const std::string& name) {
  return answer([&] {
    const MovementParameters& movement = linkedMovement(plugin);
    return json(hostSettingsText(name, movement, *definitionWith(movement, json::parse(params)))).dump();
  });
}

Answer jump(const std::string& plugin, const std::string& params) {
  return answer([&] { return jumpFigures(linkedMovement(plugin), json::parse(params)).dump(); });
}

Answer jumpSettings(const std::string& levelText, uint32_t object, const std::string& targets) {
  return answer([&] {
    const Level level = parseLevel(levelText, kLevelPath);
    if (object >= level.objects.size()) throw LevelError("object", "no object " + std::to_string(object));
    const MovementParameters& movement = linkedMovement(level.objects[object].plugin);
    return jumpTargets(level, object, movement, kLinkedPluginDir, json::parse(targets)).dump();
  });
}

// What the object's numbers mean in the level, measured in scratch copies of it.
Answer figuresOf(const std::string& levelText, uint32_t object) {
  return answer([&] { return objectFigures(parseLevel(levelText, kLevelPath), object).dump(); });
}

// The command-line playground's --data file for the level, played in a fresh generator state as a new process.
Answer data(const std::string& levelText, uint32_t maxObjects) {
  return answer([&] {
    const Level level = parseLevel(levelText, kLevelPath, maxObjects);
    const unsigned int randState = cRuntimeRandState();
    std::srand(kCRuntimeRandStart);
    std::ostringstream out;
    FrameDataStream stream(out);
    {
      LevelRun run(level, kLinkedPluginDir);
      for (;;) {
        stream.add(run);
        if (run.frameNumber() >= level.frames) break;
        run.playFrame();
      }
      stream.finish(run);
    }
    std::srand(randState);
    return out.str();
  });
}

// A run as JavaScript holds it: opened, or holding the reason it could not be.
class RunHandle {
 public:
  RunHandle(const std::string& levelText, uint32_t maxObjects) {
    try {
      run_ = std::make_unique<EngineRun>(parseLevel(levelText, kLevelPath, maxObjects));
    } catch (const std::exception& error) {
      error_ = error.what();
    }
  }

  // The level played on a scenery given as width x height bytes, row by row, nonzero where solid, in place of the
  // one the level describes (which is still read, so a picture it names must be among the files); the page's
  // pictures come this way, decoded by the browser.
  RunHandle(const std::string& levelText, uint32_t maxObjects, int32_t width, int32_t height,
            const emscripten::val& solid) {
    try {
      const size_t length = solid["length"].as<size_t>();
      if (width < 1 || height < 1 || width > kMaxSceneryPixels || height > kMaxSceneryPixels ||
          length != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        throw std::invalid_argument("the scenery must be 1 to " + std::to_string(kMaxSceneryPixels) +
                                    " pixels a side with one byte a pixel, not " + std::to_string(length) +
                                    " bytes for " + std::to_string(width) + " x " + std::to_string(height));
      }
      const std::vector<uint8_t> bytes = emscripten::convertJSArrayToNumberVector<uint8_t>(solid);
      run_ = std::make_unique<EngineRun>(parseLevel(levelText, kLevelPath, maxObjects),
                                         CollisionMap::fromSolidBytes(width, height, bytes.data()));
    } catch (const std::exception& error) {
      error_ = error.what();
    }
  }

  std::string error() const { return error_; }
  std::string level() const { return run_ ? run_->description().dump() : "null"; }
  emscripten::val scenery() const {
    return emscripten::val(emscripten::typed_memory_view(run_->scenery().size(), run_->scenery().data()));
  }
  int32_t frame() const { return run_->frame(); }
  bool step() { return run_->step(); }
  void seek(int32_t n) { run_->seek(n); }
  void paint(int32_t x, int32_t y, int32_t width, int32_t height, bool solid) {
    run_->paint(x, y, width, height, solid);
  }
  emscripten::val positions() const {
    return emscripten::val(emscripten::typed_memory_view(run_->positions().size(), run_->positions().data()));
  }
  Answer inspect(int32_t i) const {
    return answer([&] {
      const LevelRun& run = run_->run();
      if (i < 0 || static_cast<size_t>(i) >= run.objectCount()) throw std::out_of_range("no object " + std::to_string(i));
      return objectReport(run_->movementOf(static_cast<size_t>(i)), run.objectFrame(static_cast<size_t>(i))).dump();
    });
  }

 private:
  std::unique_ptr<EngineRun> run_;
  std::string error_;
};

}  // namespace

EMSCRIPTEN_BINDINGS(playground_engine) {
  emscripten::value_object<Answer>("Answer").field("error", &Answer::error).field("text", &Answer::text);
  emscripten::function("describe", &describeEngine);
  emscripten::function("properties", &properties);
  emscripten::function("setProperty", &setProperty);
  emscripten::function("hostSettings", &hostSettings);
  emscripten::function("jumpFigures", &jump);
  emscripten::function("jumpTargets", &jumpSettings);
  emscripten::function("objectFigures", &figuresOf);
  emscripten::function("data", &data);
  emscripten::class_<RunHandle>("RunHandle")
      .constructor<std::string, uint32_t>()
      .constructor<std::string, uint32_t, int32_t, int32_t, emscripten::val>()
      .function("error", &RunHandle::error)
      .function("level", &RunHandle::level)
      .function("scenery", &RunHandle::scenery)
      .function("frame", &RunHandle::frame)
      .function("step", &RunHandle::step)
      .function("seek", &RunHandle::seek)
      .function("paint", &RunHandle::paint)
      .function("positions", &RunHandle::positions)
      .function("inspect", &RunHandle::inspect);
  emscripten::class_<TunerHandle>("TunerHandle")
      .constructor<std::string, std::string, std::string>()
      .function("error", &TunerHandle::error)
      .function("plan", &TunerHandle::plan)
      .function("step", &TunerHandle::step)
      .function("part", &TunerHandle::part);
  emscripten::function("mergeTuning", &mergeTuning);
}
