// The catalogue read again away from the window's thread: a book may be hundreds of
// megabytes, and the window stays at hand while it is read. The catalogue read is handed
// over on the window's thread, where the design is put back on it.
#pragma once

#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "catalogue/catalogue.h"

class QThread;

namespace velk::ui {

class CatalogueReading : public QObject {
 public:
  using Done = std::function<void(Catalogue read)>;

  CatalogueReading() = default;
  // Waits for a reading in hand: its thread must not outlive the program's objects.
  ~CatalogueReading() override;
  CatalogueReading(const CatalogueReading&) = delete;
  CatalogueReading& operator=(const CatalogueReading&) = delete;

  // Reads the catalogue of the program folder; done gets it. Asked again while a reading
  // runs, that reading's catalogue is passed over (the books changed since it began) and
  // the new one starts once it ends.
  void Start(std::filesystem::path program_folder, Done done);
  // The reading in hand is no longer wanted: the catalogue was read otherwise.
  void Drop();

 private:
  void Ended();

  QThread* thread_ = nullptr;
  std::shared_ptr<Catalogue> read_;
  Done done_;
  bool dropped_ = false;
  std::optional<std::pair<std::filesystem::path, Done>> next_;
};

}  // namespace velk::ui
