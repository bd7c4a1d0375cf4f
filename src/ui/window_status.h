// The main window's status bar: it confirms what a command did ("Saved My Rover.vlk",
// "PDF written: ..."), offers a page just exported to the browser, and keeps the counts
// of the design's modifications and problems in view.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class QStatusBar;

namespace velk::ui {

class WindowStatus : public QObject {
 public:
  // How long a confirmation stands before the bar clears it.
  static constexpr int kMessageMs = 15000;

  explicit WindowStatus(QStatusBar* bar);

  // A passing message; the next one replaces it.
  void ShowMessage(const QString& message);
  // The page that Export to HTML wrote, with a button that opens it in the browser.
  void ShowPageWritten(const QString& page);
  void SetCounts(int modifications, int problems);

  QStatusBar* Bar() const { return bar_; }
  QLabel* Counts() const { return counts_; }
  QPushButton* OpenPage() const { return open_page_; }

 private:
  QStatusBar* bar_;
  QLabel* counts_;
  QPushButton* open_page_;
  QString page_;
};

// "1 modification, no problems", "3 modifications, 2 problems".
QString CountsText(int modifications, int problems);

// "Image written: /home/ann/rover.png", or for a sheet of several pages "3 images
// written, one a page: /home/ann/rover.png, rover-2.png, rover-3.png".
QString ImagesWrittenText(const QStringList& images);

}  // namespace velk::ui
