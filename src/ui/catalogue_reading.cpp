/*
 * Reads a catalogue on a worker thread into a shared object and hands it over once the thread has
 * ended; one reading runs at a time, and of the requests made meanwhile only the latest is kept.
 */
#include "ui/catalogue_reading.h"

#include <QThread>

#include "workspace/design_editor.h"

namespace velk::ui {

CatalogueReading::~CatalogueReading() {
  if (!thread_) return;
  thread_->wait();
  delete thread_;
}

void CatalogueReading::Start(std::filesystem::path program_folder, Done done) {
  if (thread_) {
    dropped_ = true;
    next_.emplace(std::move(program_folder), std::move(done));
    return;
  }
  done_ = std::move(done);
  dropped_ = false;
  auto read = std::make_shared<Catalogue>();
  read_ = read;
  thread_ = QThread::create([read, folder = std::move(program_folder)] { *read = ReadCatalogue(folder); });
  connect(thread_, &QThread::finished, this, &CatalogueReading::Ended);
  thread_->start();
}

void CatalogueReading::Drop() {
  dropped_ = true;
  next_.reset();
}

void CatalogueReading::Ended() {
  thread_->deleteLater();
  thread_ = nullptr;
  Catalogue read = std::move(*read_);
  read_.reset();
  // Moved out before the call, since done may itself call Start, which sets done_ anew.
  Done done = std::move(done_);
  if (next_) {
    auto [folder, next_done] = std::move(*next_);
    next_.reset();
    Start(std::move(folder), std::move(next_done));
    return;
  }
  if (!dropped_) done(std::move(read));
}

}  // namespace velk::ui
