// Any bytes as a stored block: an accepted block comes back out of SaveParams byte for byte and its clone compares
// equal; a refused one leaves every field as it was. Any ID given to CreateMvt but the movement's own gives null.

#include <cstring>

#include "definition_helpers.h"

extern "C" CMvt* CreateMvt(uint32_t id);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= 4) {
    uint32_t id;
    std::memcpy(&id, data, sizeof id);
    CMvt* created = CreateMvt(id);
    require((created != nullptr) == (id == movement::kMovementId), "CreateMvt accepts exactly its own ID");
    if (created) created->Destroy();
  }

  CMvt1 definition;
  const std::vector<uint8_t> before = savedBlock(definition);
  const int32_t loaded = definition.LoadParams(data, static_cast<int32_t>(size), 0);
  const std::vector<uint8_t> after = savedBlock(definition);
  const bool wellFormed = size == static_cast<size_t>(kStoredBlockSize) && data[0] == 0;
  require(loaded == (wellFormed ? 1 : 0), "LoadParams accepts exactly the blocks of its size and version 0");
  if (!loaded) {
    require(after == before, "a refused block changes nothing");
    return 0;
  }
  require(std::memcmp(after.data(), data, size) == 0, "an accepted block round-trips byte for byte");

  CMvt* clone = definition.Clone();
  require(clone != nullptr, "Clone gives a copy");
  require(definition.Equals(clone) == 1 && clone->Equals(&definition) == 1, "a clone compares equal");
  require(savedBlock(*static_cast<CMvt1*>(clone)) == after, "a clone saves the same block");
  clone->Destroy();

  CMvt1 defaults;
  require(defaults.Equals(&definition) == (after == savedBlock(defaults) ? 1 : 0),
          "Equals answers 1 exactly when the blocks agree");
  return 0;
}
