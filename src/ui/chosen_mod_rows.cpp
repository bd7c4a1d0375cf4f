#include "ui/chosen_mod_rows.h"

#include <QScrollBar>
#include <QStringList>
#include <unordered_map>

#include "ui/chosen_mod_delegate.h"
#include "ui/file_text.h"

namespace velk::ui {
namespace {

// "Plates 3" by the modification's own caption for its level; a modification without
// one has no level the user sets, so nothing unless a level was given anyway.
QString LevelText(const ModClass& mod, std::int16_t level) {
  if (mod.Label.empty() && level == 0) return {};
  const QString caption = mod.Label.empty() ? QStringLiteral("Level") : FromFileText(mod.Label);
  return caption + QLatin1Char(' ') + QString::number(level);
}

// The previewed limit of a chosen modification, when it is not met: its reason.
const Preview* UnmetLimit(const WhatFitsView* previews, const std::string& mod) {
  const Preview* preview = previews ? previews->Shown(mod) : nullptr;
  return preview && preview->verdict == Verdict::Chosen && !preview->limit_met ? preview : nullptr;
}

}  // namespace

void DrawChosenMods(QListWidget& mods) {
  mods.setItemDelegate(new ChosenModDelegate(&mods));
  // Every row is two lines high; the list need not measure each of a thousand.
  mods.setUniformItemSizes(true);
  // Narrower, a level beside the name would leave the name no room.
  const int frame = 2 * mods.frameWidth() + mods.verticalScrollBar()->sizeHint().width();
  mods.setMinimumWidth(std::max(mods.minimumWidth(), ChosenModDelegate::RowWidthFor(mods) + frame));
}

void ShowChosenMods(QListWidget& mods, const DesignEditor& design, const BreakdownRecorder& recorder,
                    const WhatFitsView* previews) {
  const std::vector<ModContribution> recorded = ModContributions(recorder);
  std::unordered_map<std::string, const ModContribution*> contributions;  // by folded name
  for (const ModContribution& contribution : recorded) contributions.emplace(FoldCase(contribution.mod), &contribution);
  const std::vector<std::string>& rows = design.Controls().Mods.rows;
  const int count = std::min(mods.count(), static_cast<int>(rows.size()));
  for (int row = 0; row < count; ++row) {
    const std::string& name = rows[static_cast<std::size_t>(row)];
    QListWidgetItem* item = mods.item(row);
    const ModPtr* mod = design.ChosenMods.Find(name);
    const QString level = mod ? LevelText(**mod, design.LevelOf(**mod)) : QString();
    const auto found = contributions.find(FoldCase(name));
    const ModContribution* contribution = found == contributions.end() ? nullptr : found->second;
    const QString drawn = contribution ? FromFileText(ContributionText(*contribution, " · ")) : QString();
    const Preview* unmet = UnmetLimit(previews, name);
    const QString limit = unmet ? QStringLiteral("Its limit is not met: ") + FromFileText(unmet->limit_reason) : QString();
    item->setData(kLevelRole, level);
    item->setData(kContributionRole, drawn);
    item->setData(kLimitNotMetRole, unmet != nullptr);

    QStringList told{FromFileText(name)};
    QStringList words;
    for (const QString& part : {level, drawn, limit}) {
      if (!part.isEmpty()) told.append(part);
    }
    if (!level.isEmpty()) words.append(level);
    if (contribution) words.append(FromFileText(ContributionText(*contribution, ", ")));
    if (!limit.isEmpty()) words.append(limit);
    item->setToolTip(told.join(QLatin1Char('\n')));
    item->setData(Qt::AccessibleDescriptionRole, words.join(QStringLiteral(". ")));
  }
}

}  // namespace velk::ui
