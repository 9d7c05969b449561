#include "property_grid.h"

#include <memory>

#include "mvt.h"
#include "plugin_strings.h"
#include "property_manager.h"
#include "property_values.h"

namespace {

struct Disposal {
  void operator()(CMvt* definition) const { definition->Destroy(); }
};
using Definition = std::unique_ptr<CMvt, Disposal>;

Definition create(const PluginExports& exports) { return Definition(exports.CreateMvt(exports.GetMvtID(0))); }

std::vector<uint8_t> save(CMvt& definition) {
  int32_t size = 0;
  definition.SaveParams(nullptr, &size, 0);
  std::vector<uint8_t> block(size > 0 ? static_cast<size_t>(size) : 0);
  if (!block.empty()) definition.SaveParams(block.data(), &size, 0);
  return block;
}

uint32_t wordCount(const std::vector<uint8_t>& block) {
  return block.empty() ? 0 : static_cast<uint32_t>((block.size() - 1) / 4);
}

// The one word that differs between the blocks, with the bits that differ; false unless exactly one does.
bool changedWord(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after, GridRow& row) {
  if (before.size() != after.size()) return false;
  int changes = 0;
  for (uint32_t w = 0; w < wordCount(before); ++w) {
    const uint32_t bits = blockWord(before, w) ^ blockWord(after, w);
    if (bits) row.word = w, row.mask = bits, ++changes;
  }
  if (changes != 1) row.mask = 0;
  return changes == 1;
}

// Values unlike any default, so that the word they land in shows.
constexpr uint32_t kProbe = 0x5A3C1E0F;
constexpr uint32_t kOtherProbe = 0x3C5A0F1E;

void locate(const PluginExports& exports, GridRow& row) {
  Definition definition = create(exports);
  if (!definition) return;
  const std::vector<uint8_t> before = save(*definition);
  if (row.type == PropTypeCheckbox) {
    definition->SetPropertyCheck(nullptr, row.id, 0);
    const std::vector<uint8_t> off = save(*definition);
    definition->SetPropertyCheck(nullptr, row.id, 1);
    changedWord(off, save(*definition), row);
    return;
  }
  if (row.type == PropTypeSpinEdit) {
    CPropDWordValue value(kProbe);
    definition->SetPropertyValue(nullptr, row.id, &value);
  } else if (row.type == PropTypeDirSelector) {
    const uint32_t words[4] = {kOtherProbe, kProbe, row.directions, 0};
    CPropDataValue value(sizeof words, words);
    definition->SetPropertyValue(nullptr, row.id, &value);
  }
  const std::vector<uint8_t> after = save(*definition);
  if (!changedWord(before, after, row)) return;
  // A single-choice selector takes the direction word, a multi-choice one the mask word.
  const uint32_t expected = row.type == PropTypeDirSelector && !row.multiChoice ? kOtherProbe : kProbe;
  if (blockWord(after, row.word) != expected) row.mask = 0;
  else row.mask = 0xFFFFFFFFu;
}

}  // namespace

uint32_t blockWord(const std::vector<uint8_t>& block, uint32_t word) {
  const uint8_t* bytes = &block[1 + 4 * word];
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

std::vector<GridRow> readPropertyGrid(const std::string& plugin, const PluginExports& exports,
                                      std::vector<uint8_t>& defaults) {
  Definition definition = create(exports);
  if (!definition) return {};
  defaults = save(*definition);
  SimulatedPropertyManager manager;
  definition->AddProperties(&manager, 0);
  std::vector<GridRow> rows;
  for (const PropDesc* table : manager.tables) {
    for (const PropDesc& desc : SimulatedPropertyManager::rowsOf(table)) {
      GridRow row{desc.id, pluginString(*definition, plugin, desc.nameStringId), desc.type};
      if (desc.type == PropTypeSpinEdit && desc.createParam) {
        const auto* range = static_cast<const SpinEditRange*>(desc.createParam);
        row.minimum = range->minimum;
        row.maximum = range->maximum;
      } else if (desc.type == PropTypeDirSelector && desc.createParam) {
        const auto* setup = static_cast<const DirSelectorSetup*>(desc.createParam);
        row.directions = setup->directionCount;
        row.multiChoice = setup->multiChoice != 0;
      }
      locate(exports, row);
      rows.push_back(std::move(row));
    }
  }
  definition->RemoveProperties(&manager);
  return rows;
}
