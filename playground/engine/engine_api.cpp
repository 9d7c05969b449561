// The engine's face towards JavaScript (engine.js wraps it): every answer is an Answer, JSON text or an error
// message, so that no C++ exception reaches the page.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "c_runtime_rand.h"
#include "editable_level.h"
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

// The settings of the object that give the jump asked for, in the level's conditions.
std::string jumpTargetsIn(const Level& level, uint32_t object, const std::string& targets) {
  if (object >= level.objects.size()) throw LevelError("object", "no object " + std::to_string(object));
  const MovementParameters& movement = linkedMovement(level.objects[object].plugin);
  return jumpTargets(level, object, movement, kLinkedPluginDir, json::parse(targets)).dump();
}

Answer jumpSettings(const std::string& levelText, uint32_t object, const std::string& targets) {
  return answer([&] { return jumpTargetsIn(parseLevel(levelText, kLevelPath), object, targets); });
}

// What the object's numbers mean in the level, measured in scratch copies of it. options (JSON text): {shows (false:
// the lines and measures alone, nothing to draw), timerCoef (if given, the level measured as run at this
// coefficient instead of its own, as the timing view compares them)}.
std::string figuresIn(Level level, uint32_t object, const std::string& options) {
  const json given = json::parse(options);
  FigureOptions figureOptions;
  figureOptions.shows = given.value("shows", true);
  if (given.contains("timerCoef")) {
    const json& asked = given["timerCoef"];
    const double timerCoef = asked.is_number() ? asked.get<double>() : -1.0;
    if (!(timerCoef >= 0.0 && timerCoef <= kMaxTimerCoef)) {
      throw std::invalid_argument("options.timerCoef: expected a timer coefficient from 0 to " +
                                  std::to_string(static_cast<int>(kMaxTimerCoef)));
    }
    level.timerCoef = timerCoef;
  }
  return objectFigures(level, object, figureOptions).dump();
}

Answer figuresOf(const std::string& levelText, uint32_t object, const std::string& options) {
  return answer([&] { return figuresIn(parseLevel(levelText, kLevelPath), object, options); });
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

// Bytes from JavaScript as a scenery of width x height pixels, nonzero where solid; throws when they are not that.
CollisionMap sceneryOf(int32_t width, int32_t height, const emscripten::val& solid) {
  const size_t length = solid["length"].as<size_t>();
  if (width < 1 || height < 1 || width > kMaxSceneryPixels || height > kMaxSceneryPixels ||
      length != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    throw std::invalid_argument("the scenery must be 1 to " + std::to_string(kMaxSceneryPixels) +
                                " pixels a side with one byte a pixel, not " + std::to_string(length) +
                                " bytes for " + std::to_string(width) + " x " + std::to_string(height));
  }
  const std::vector<uint8_t> bytes = emscripten::convertJSArrayToNumberVector<uint8_t>(solid);
  return CollisionMap::fromSolidBytes(width, height, bytes.data());
}

// A level's text from JavaScript, a string or its UTF-8 bytes, copied once into the engine's memory: a 32 MiB level
// file read as a std::string argument would be there twice over, as embind's copy and the string made from it.
// Bytes handed over are let go of once copied (their buffer detached), so that they are not held while the level
// is read.
std::string textOf(const emscripten::val& text, bool handedOver) {
  if (text.isString()) return text.as<std::string>();
  std::string bytes(text["length"].as<size_t>(), '\0');
  emscripten::val(emscripten::typed_memory_view(bytes.size(), reinterpret_cast<uint8_t*>(bytes.data()))).call<void>("set", text);
  if (handedOver) text["buffer"].call<emscripten::val>("transfer", 0);
  return bytes;
}

emscripten::val bytesOf(const std::vector<uint8_t>& bytes) {
  return emscripten::val::global("Uint8Array").new_(emscripten::typed_memory_view(bytes.size(), bytes.data()));
}

// An edit's answer: the fault, or nothing.
template <typename Edit>
Answer edited(Edit edit) {
  return answer([&] {
    edit();
    return std::string();
  });
}

// A run as JavaScript holds it: opened, or holding the reason it could not be.
class RunHandle {
 public:
  // The level, at most maxObjects objects; `objects` (null, or a list of one object's JSON text each) plays in
  // place of the level's own objects, and `scenery` (null, or {width, height, solid}) in place of the one it
  // describes. The level's own are still read, so a picture it names must be among the files.
  RunHandle(const std::string& levelText, uint32_t maxObjects, const emscripten::val& objects,
            const emscripten::val& scenery) {
    try {
      Level level = parseLevel(levelText, kLevelPath, maxObjects);
      if (!objects.isNull()) {
        level.objects = parseObjects(emscripten::vecFromJSArray<std::string>(objects), level.frames, kLevelPath,
                                     maxObjects);
      }
      if (scenery.isNull()) {
        run_ = std::make_unique<EngineRun>(std::move(level));
      } else {
        CollisionMap given =
            sceneryOf(scenery["width"].as<int32_t>(), scenery["height"].as<int32_t>(), scenery["solid"]);
        run_ = std::make_unique<EngineRun>(std::move(level), std::move(given));
      }
    } catch (const std::exception& error) {
      error_ = error.what();
    }
  }

  // A run of the level `make` gives.
  template <typename MakeLevel>
  static std::unique_ptr<RunHandle> of(MakeLevel make) {
    auto handle = std::make_unique<RunHandle>();
    try {
      handle->run_ = std::make_unique<EngineRun>(make());
    } catch (const std::exception& error) {
      handle->error_ = error.what();
    }
    return handle;
  }
  RunHandle() = default;

  std::string error() const { return error_; }
  std::string level() const { return run_ ? run_->description().dump() : "null"; }
  emscripten::val scenery() const { return bytesOf(run_->scenery()); }
  // Another run of the same level, at frame 0.
  std::unique_ptr<RunHandle> copy() const {
    return of([&] { return run_->level(); });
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
  emscripten::val insideSolid() const {
    return emscripten::val(emscripten::typed_memory_view(run_->insideSolid().size(), run_->insideSolid().data()));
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

// The level the page edits, as JavaScript holds it (editable_level.h): loaded, or holding the reason it could not be.
// Parts come as the level file's JSON text; a part the loader refuses waits in the level, which says why when a
// run is made of it.
class LevelHandle {
 public:
  // A level file's text, as the loader reads it; the level is played once to its first frame, so that a level
  // whose plug-ins refuse its params is refused here as the command line would refuse it.
  LevelHandle(const emscripten::val& levelText, uint32_t maxObjects, bool handedOver) {
    try {
      level_ = std::make_unique<EditableLevel>(textOf(levelText, handedOver), kLevelPath, maxObjects);
      EngineRun check(level_->level());
    } catch (const std::exception& error) {
      level_.reset();
      error_ = error.what();
    }
  }

  // The page's document: the level's JSON text without its scenery's pixels, which come as bytes.
  LevelHandle(const std::string& levelJson, int32_t width, int32_t height, const emscripten::val& solid,
              uint32_t maxObjects) {
    try {
      level_ = std::make_unique<EditableLevel>(json::parse(levelJson), sceneryOf(width, height, solid), kLevelPath,
                                               maxObjects);
    } catch (const std::exception& error) {
      level_.reset();
      error_ = error.what();
    }
  }

  std::string error() const { return error_; }
  std::string document() const { return level_->document().dump(); }
  int32_t sceneryCell() const { return level_->sceneryCell(); }
  int32_t width() const { return level_->scenery().width(); }
  int32_t height() const { return level_->scenery().height(); }
  emscripten::val scenery() const { return bytesOf(level_->scenery().solidBytes()); }

  Answer setSettings(const std::string& levelJson) {
    return edited([&] { level_->setSettings(json::parse(levelJson)); });
  }
  Answer setObject(uint32_t index, const std::string& object) {
    return edited([&] { level_->setObject(index, json::parse(object)); });
  }
  Answer insertObject(uint32_t index, const std::string& object) {
    return edited([&] { level_->insertObject(index, json::parse(object)); });
  }
  Answer removeObject(uint32_t index) {
    return edited([&] { level_->removeObject(index); });
  }
  void fill(int32_t x, int32_t y, int32_t width, int32_t height, bool solid) {
    level_->scenery().fill(x, y, width, height, solid);
  }
  // bytes: width x height, row by row; the box is clipped to the scenery.
  Answer paint(int32_t x, int32_t y, int32_t width, int32_t height, const emscripten::val& bytes) {
    return edited([&] {
      if (width < 1 || height < 1 || bytes["length"].as<size_t>() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        throw std::invalid_argument("a paint of " + std::to_string(width) + " x " + std::to_string(height) +
                                    " pixels takes one byte a pixel");
      }
      const std::vector<uint8_t> pixels = emscripten::convertJSArrayToNumberVector<uint8_t>(bytes);
      level_->scenery().paint(x, y, width, height, pixels.data());
    });
  }
  Answer setScenery(int32_t width, int32_t height, const emscripten::val& solid) {
    return edited([&] { level_->setScenery(sceneryOf(width, height, solid)); });
  }

  // A run of the level as it is now, or with object `object`'s params replaced by `params` (JSON text) when
  // object is not negative.
  std::unique_ptr<RunHandle> open(int32_t object, const std::string& params) const {
    return RunHandle::of([&] {
      return object < 0 ? level_->level() : level_->withParams(static_cast<size_t>(object), json::parse(params));
    });
  }
  // options as figuresIn's, and params: the object measured with these params instead of its own (a variant
  // compared with it).
  Answer figures(uint32_t object, const std::string& options) const {
    return answer([&] {
      const json given = json::parse(options);
      const auto params = given.find("params");
      return figuresIn(params == given.end() ? level_->level() : level_->withParams(object, *params), object, options);
    });
  }
  Answer jumpTargets(uint32_t object, const std::string& targets) const {
    return answer([&] { return jumpTargetsIn(level_->level(), object, targets); });
  }
  // A worker's share of a search on the level as it is (a tuner holding its own copy, so that this level may be
  // let go); a level the loader refuses gives a tuner holding why.
  std::unique_ptr<TunerHandle> tuner(const std::string& object, const std::string& options) const {
    try {
      return std::make_unique<TunerHandle>(level_->level(), object, options);
    } catch (const std::exception& error) {
      return TunerHandle::refused(error.what());
    }
  }

 private:
  std::unique_ptr<EditableLevel> level_;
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
      .constructor<std::string, uint32_t, emscripten::val, emscripten::val>()
      .function("error", &RunHandle::error)
      .function("level", &RunHandle::level)
      .function("scenery", &RunHandle::scenery)
      .function("frame", &RunHandle::frame)
      .function("step", &RunHandle::step)
      .function("seek", &RunHandle::seek)
      .function("paint", &RunHandle::paint)
      .function("copy", &RunHandle::copy)
      .function("positions", &RunHandle::positions)
      .function("insideSolid", &RunHandle::insideSolid)
      .function("inspect", &RunHandle::inspect);
  emscripten::class_<LevelHandle>("LevelHandle")
      .constructor<emscripten::val, uint32_t, bool>()
      .constructor<std::string, int32_t, int32_t, emscripten::val, uint32_t>()
      .function("error", &LevelHandle::error)
      .function("document", &LevelHandle::document)
      .function("sceneryCell", &LevelHandle::sceneryCell)
      .function("width", &LevelHandle::width)
      .function("height", &LevelHandle::height)
      .function("scenery", &LevelHandle::scenery)
      .function("setSettings", &LevelHandle::setSettings)
      .function("setObject", &LevelHandle::setObject)
      .function("insertObject", &LevelHandle::insertObject)
      .function("removeObject", &LevelHandle::removeObject)
      .function("fill", &LevelHandle::fill)
      .function("paint", &LevelHandle::paint)
      .function("setScenery", &LevelHandle::setScenery)
      .function("open", &LevelHandle::open)
      .function("figures", &LevelHandle::figures)
      .function("jumpTargets", &LevelHandle::jumpTargets)
      .function("tuner", &LevelHandle::tuner);
  emscripten::class_<TunerHandle>("TunerHandle")
      .constructor<std::string, std::string, std::string>()
      .function("error", &TunerHandle::error)
      .function("plan", &TunerHandle::plan)
      .function("step", &TunerHandle::step)
      .function("finish", &TunerHandle::finish)
      .function("part", &TunerHandle::part)
      .function("merge", &TunerHandle::merge);
  emscripten::function("mergeTuning", &mergeTuning);
}
