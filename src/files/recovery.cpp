/*
 * Turns a design with its unsaved state into a text record and back, and manages the files that
 * hold such records. A record is a header, a line of tab-separated values for each key, a mark,
 * and then the design in the design file's layout, up to the end. File names carry the process
 * that wrote them, by which Leftovers tells abandoned files from those in use. Take claims one by
 * renaming it to this process's own name, while SetAside gives it a name that Leftovers does not
 * list and RemoveOldSetAside later deletes it by.
 */
#include "files/recovery.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <map>

#include "catalogue/file_bytes.h"
#include "files/design_text.h"
#include "text/number_text.h"
#include "workspace/user_dialogs.h"

namespace velk {
namespace {

// Version 2 writes the factors in the design file's fixed form; version 1 wrote them as
// the window showed them, with the user's decimal separator.
constexpr std::string_view kRecoveryHeader = "Velk recovery 2\n";
constexpr std::string_view kRecoveryHeaderLocal = "Velk recovery 1\n";
constexpr std::string_view kDesignMark = "design\n";
constexpr std::string_view kPrefix = "design-";
constexpr std::string_view kSuffix = ".recovery";

// Cuts at the tabs first and unescapes each piece after, so a tab that comes out of unescaping
// stays inside its value. Empty pieces are kept, and there is at least one, which SplitRecovery
// relies on when it takes the key.
std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    parts.push_back(UnescapeText(line.substr(start, tab == std::string_view::npos ? tab : tab - start)));
    if (tab == std::string_view::npos) return parts;
    start = tab + 1;
  }
}

template <typename Number>
std::optional<Number> WholeNumber(const std::string& text) {
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// Every line's values by its key; the design text after them.
struct RecoveryLines {
  int version = 2;
  std::map<std::string, std::vector<std::string>, std::less<>> values;
  // A view into the text given to SplitRecovery, which must outlive it.
  std::string_view design;
};

std::optional<RecoveryLines> SplitRecovery(std::string_view text) {
  RecoveryLines lines;
  if (text.starts_with(kRecoveryHeaderLocal)) {
    lines.version = 1;
  } else if (!text.starts_with(kRecoveryHeader)) {
    return std::nullopt;
  }
  // Both headers have the same length, so one size serves for either; a header of another length
  // would need its own.
  text.remove_prefix(kRecoveryHeader.size());
  while (!text.starts_with(kDesignMark)) {
    const std::size_t end = text.find('\n');
    // The text ran out before the design mark: the record was cut short.
    if (end == std::string_view::npos) return std::nullopt;
    std::vector<std::string> parts = SplitTabs(text.substr(0, end));
    std::string key = std::move(parts.front());
    parts.erase(parts.begin());
    lines.values[std::move(key)] = std::move(parts);
    text.remove_prefix(end + 1);
  }
  lines.design = text.substr(kDesignMark.size());
  return lines;
}

// The values of a key, which must number count.
const std::vector<std::string>* Values(const RecoveryLines& lines, std::string_view key, std::size_t count) {
  const auto found = lines.values.find(key);
  // A wrong count is treated like a missing key, so callers may index up to count without a
  // further test.
  if (found == lines.values.end() || found->second.size() != count) return nullptr;
  return &found->second;
}

template <std::size_t N>
bool ReadNumbers(const RecoveryLines& lines, std::string_view key, std::array<int, N>& numbers) {
  const std::vector<std::string>* values = Values(lines, key, N);
  if (!values) return false;
  for (std::size_t i = 0; i < N; ++i) {
    const auto number = WholeNumber<int>((*values)[i]);
    if (!number) return false;
    numbers[i] = *number;
  }
  return true;
}

// A factor as a recovery file holds it. The window wrote a factor with no grouping, so
// in a file of version 1 a comma can only be the decimal separator it was written with.
std::optional<double> FactorNumber(std::string text, int version) {
  // "1,25" becomes "1.25".
  if (version == 1) std::replace(text.begin(), text.end(), ',', '.');
  return ParseNumberInvariant(text);
}

template <typename Container>
std::string JoinedAll(const Container& values) {
  // The tab goes before each value, not between them, so that an empty string still leaves a
  // field: "" and "1.5" after a key read back as two values, the first empty.
  std::string line;
  for (const auto& value : values) {
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
      line += '\t' + EscapeText(value);
    } else {
      line += '\t' + std::to_string(value);
    }
  }
  return line;
}

std::string Joined(std::initializer_list<std::string> values) { return JoinedAll(values); }

// "design-ID-START.recovery", or "design-ID.recovery" as earlier versions named it.
std::string FileName(const ProcessStamp& process) {
  std::string name = std::string(kPrefix) + std::to_string(process.id);
  if (!process.start.empty()) name += "-" + process.start;
  return name + std::string(kSuffix);
}

bool IsStartText(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
  });
}

// Undoes FileName: "design-412-a-b.recovery" is cut at the first dash after the prefix into id 412
// and start "a-b", since a start may hold dashes itself. Files set aside do not end in the suffix
// and so have no owner here.
std::optional<ProcessStamp> OwnerOf(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
  // Prefix and suffix cannot overlap, one ending in a dash and the other starting with a point, so
  // this length does not fall below zero.
  const std::string stamp = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  const std::size_t dash = stamp.find('-');
  const auto id = WholeNumber<long>(stamp.substr(0, dash));
  if (!id) return std::nullopt;
  if (dash == std::string::npos) return ProcessStamp{*id, {}};
  const std::string start = stamp.substr(dash + 1);
  if (!IsStartText(start)) return std::nullopt;
  return ProcessStamp{*id, start};
}

constexpr std::string_view kSetAsideMark = ".damaged";
// What follows the mark in the names given now: the time of setting aside, in seconds
// since 1970. Earlier versions numbered the files instead.
constexpr std::string_view kSetAsideTime = "-at-";

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// When a file was set aside: by its name, or for the files of earlier versions by the
// time of its last change, which only a regular file tells without following a link.
std::optional<std::int64_t> SetAsideTime(const std::filesystem::directory_entry& entry) {
  const std::string name = entry.path().filename().string();
  const std::size_t mark = name.find(std::string(kSuffix) + std::string(kSetAsideMark));
  if (!name.starts_with(kPrefix) || mark == std::string::npos) return std::nullopt;
  const std::string rest = name.substr(mark + kSuffix.size() + kSetAsideMark.size());
  if (rest.starts_with(kSetAsideTime)) {
    const std::string time = rest.substr(kSetAsideTime.size());
    // In "-at-1797319800-2" the time ends at the dash; the 2 only tells apart files set aside in
    // the same second.
    return WholeNumber<std::int64_t>(time.substr(0, time.find('-')));
  }
  std::error_code error;
  if (entry.symlink_status(error).type() != std::filesystem::file_type::regular) return std::nullopt;
  const auto changed = entry.last_write_time(error);
  if (error) return std::nullopt;
  // The file clock may count from another epoch than the system clock, so the age is measured on
  // the file clock and then taken off the system time.
  const auto since_then = std::filesystem::file_time_type::clock::now() - changed;
  return Now() - std::chrono::duration_cast<std::chrono::seconds>(since_then).count();
}

}  // namespace

std::string RecoveryText(const RecoveryRecord& record) {
  const Design& design = record.state.design;
  std::array<int, kMultiplierCount> checks{};
  std::array<std::string, kMultiplierCount - 1> factors;
  std::array<int, kMultiplierCount - 1> bars{};
  for (std::size_t i = 0; i < kMultiplierCount; ++i) {
    const DesignMultiplier& multiplier = design.multipliers[i];
    checks[i] = multiplier.check;
    // The record holds a check but no factor or bar for the first multiplier, so those two arrays
    // are one shorter: multiplier i sits at i - 1.
    if (i == 0) continue;
    // An unset factor stays an empty string, which keeps its place in the line.
    if (multiplier.factor) factors[i - 1] = FixedNumberText(*multiplier.factor);
    bars[i - 1] = multiplier.bar;
  }
  std::string text(kRecoveryHeader);
  // The reader finds these lines by key, so their order is free, but the number of values in each
  // must match what ReadRecoveryText asks for. The design text has to stay last.
  text += "file" + Joined({record.file}) + "\n";
  text += "time\t" + std::to_string(record.time) + "\n";
  text += "name" + Joined({design.name}) + "\n";
  text += "seating" + Joined({design.seating}) + "\n";
  text += "entry" + Joined({design.entry}) + "\n";
  text += "strict\t" + std::to_string(design.strict) + "\n";
  text += "checks" + JoinedAll(checks) + "\n";
  text += "factors" + JoinedAll(factors) + "\n";
  text += "bars" + JoinedAll(bars) + "\n";
  text += "own" + Joined({record.state.own.seating, record.state.own.entry}) + "\n";
  text += "selected" + Joined({record.state.selected}) + "\n";
  text += kDesignMark;
  return text + DesignStateText(design);
}

std::optional<RecoveryRecord> ReadRecoveryText(std::string_view text) {
  const std::optional<RecoveryLines> lines = SplitRecovery(text);
  if (!lines) return std::nullopt;
  // The chassis, engine and modifications as the design file's layout holds them.
  if (CheckDesignHeader(lines->design) != DesignHeader::Valid) return std::nullopt;
  DesignRead read = ReadDesignText(lines->design);
  if (read.stop) return std::nullopt;
  for (const DesignModification& mod : read.design.mods) {
    if (mod.name.empty()) return std::nullopt;
  }
  RecoveryRecord record;
  Design& design = record.state.design;
  // Replaces the whole design, so it must come before the fields that the lines fill in below.
  design = std::move(read.design);
  std::array<int, 1> strict{};
  std::array<int, kMultiplierCount> checks{};
  std::array<int, kMultiplierCount - 1> bars{};
  const auto* file = Values(*lines, "file", 1);
  const auto* time = Values(*lines, "time", 1);
  const auto* name = Values(*lines, "name", 1);
  const auto* seating = Values(*lines, "seating", 1);
  const auto* entry = Values(*lines, "entry", 1);
  const auto* factors = Values(*lines, "factors", bars.size());
  const auto* own = Values(*lines, "own", 2);
  const auto* selected = Values(*lines, "selected", 1);
  // Each of these lines is required: a key added to this test would turn away records written
  // before it.
  if (!file || !time || !name || !seating || !entry || !factors || !own || !selected) return std::nullopt;
  if (!ReadNumbers(*lines, "strict", strict) || !ReadNumbers(*lines, "checks", checks) ||
      !ReadNumbers(*lines, "bars", bars)) {
    return std::nullopt;
  }
  const auto seconds = WholeNumber<std::int64_t>(time->front());
  if (!seconds) return std::nullopt;
  record.file = file->front();
  record.time = *seconds;
  design.name = name->front();
  design.seating = seating->front();
  design.entry = entry->front();
  design.strict = strict[0];
  for (std::size_t i = 0; i < kMultiplierCount; ++i) {
    DesignMultiplier& multiplier = design.multipliers[i];
    multiplier.check = checks[i];
    // Clears what the design text may have set; the record's own factors line decides.
    multiplier.factor.reset();
    if (i == 0) continue;
    multiplier.factor = FactorNumber((*factors)[i - 1], lines->version);
    multiplier.bar = bars[i - 1];
  }
  record.state.own = {(*own)[0], (*own)[1]};
  record.state.selected = selected->front();
  return record;
}

// own_file_ is built from the members, as the parameters have been moved from by then. Members are
// initialised in the order of their declaration, so folder_ and process_ must stay declared before
// it.
RecoveryFolder::RecoveryFolder(std::filesystem::path folder, ProcessStamp process,
                               std::function<bool(const ProcessStamp&)> running)
    : folder_(std::move(folder)),
      process_(std::move(process)),
      own_file_(folder_ / FileName(process_)),
      running_(std::move(running)) {}

std::optional<std::string> RecoveryFolder::Write(const RecoveryRecord& record) const {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) return "the folder " + folder_.string() + " cannot be made: " + error.message();
  ReplacementFile replacement(own_file_, ReplacementFile::Links::kReplace);
  replacement.Write(RecoveryText(record));
  if (!replacement.Commit()) return replacement.Failure();
  return std::nullopt;
}

void RecoveryFolder::Remove() const {
  std::error_code error;
  // A file that is not there is no error, so this may be called with nothing written.
  std::filesystem::remove(own_file_, error);
}

std::vector<std::filesystem::path> RecoveryFolder::Leftovers() const {
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> found;
  std::error_code error;
  // A folder that does not exist sets error at once, and the list comes back empty.
  for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    const std::optional<ProcessStamp> owner = OwnerOf(it->path());
    if (!owner || *owner == process_) continue;
    // No other process has this process's id while it runs: the writer is gone.
    if (owner->id != process_.id && running_(*owner)) continue;
    std::error_code time_error;
    // A file whose time cannot be read gets the earliest time there is: it is still listed, but
    // last.
    found.emplace_back(std::filesystem::last_write_time(it->path(), time_error), it->path());
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::filesystem::path> leftovers;
  for (auto& [time, path] : found) leftovers.push_back(std::move(path));
  return leftovers;
}

// The rename replaces a file that already has this process's name, so a leftover must be taken
// before Write, or the record written is lost.
RecoveryFolder::Claim RecoveryFolder::Take(const std::filesystem::path& leftover) const {
  std::error_code error;
  const auto type = std::filesystem::symlink_status(leftover, error).type();
  if (type == std::filesystem::file_type::not_found) return Claim::kTakenElsewhere;
  if (type != std::filesystem::file_type::regular) return Claim::kNoFile;
  // A rename either moves the whole file or finds it gone: two starts cannot both win.
  std::filesystem::rename(leftover, own_file_, error);
  if (error) return Claim::kTakenElsewhere;
  // Whatever was swapped in meanwhile must not pass for a file of this process's own.
  if (std::filesystem::symlink_status(own_file_, error).type() == std::filesystem::file_type::regular) {
    return Claim::kTaken;
  }
  // Goes back under its old name, where the caller can still find it to set it aside.
  std::filesystem::rename(own_file_, leftover, error);
  return Claim::kNoFile;
}

std::filesystem::path RecoveryFolder::SetAside(const std::filesystem::path& file) const {
  const std::string stamp = file.filename().string() + std::string(kSetAsideMark) +
                            std::string(kSetAsideTime) + std::to_string(Now());
  std::filesystem::path aside = folder_ / stamp;
  std::error_code error;
  // A rename would replace a file of the same name, so a number from 2 on is added until the name
  // is free. symlink_status also counts a link that leads nowhere as taken.
  for (int n = 2;
       std::filesystem::symlink_status(aside, error).type() != std::filesystem::file_type::not_found; ++n) {
    aside = folder_ / (stamp + "-" + std::to_string(n));
  }
  std::filesystem::rename(file, aside, error);
  // Left where it is, the file would be listed by Leftovers again at the next start.
  if (error) std::filesystem::remove(file, error);
  return aside;
}

void RecoveryFolder::RemoveOldSetAside() const {
  // 30 days are 2,592,000 seconds: with the time now at 1,800,000,000, files set aside before
  // 1,797,408,000 go.
  const std::int64_t oldest = Now() - std::int64_t{kSetAsideDays} * 24 * 60 * 60;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end;
       it.increment(error)) {
    const std::optional<std::int64_t> time = SetAsideTime(*it);
    // Kept apart from error, which ends the loop once set: one file that cannot be removed must
    // not keep the others. Files with no time, live records among them, are passed over.
    std::error_code ignored;
    if (time && *time < oldest) std::filesystem::remove(it->path(), ignored);
  }
}

std::string RecoveryTimeText(std::int64_t time) {
  const std::time_t seconds = static_cast<std::time_t>(time);
  const std::tm* local = std::localtime(&seconds);
  // Null when the time has no calendar date that fits, which a record can bring about, as
  // ReadRecoveryText takes any 64-bit number.
  if (!local) return "an unknown time";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", local);
  return text;
}

}  // namespace velk
