#include "ui/keyboard_order.h"

#include <QApplication>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <iterator>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/window_binding.h"
#include "workspace/multipliers.h"

namespace velk::ui {
namespace {

// Tab's order up to the multipliers, which follow it each with its bar, then its check
// box; controls not named (added later) follow in the order of adding.
constexpr std::string_view kTabOrder[] = {
    "VName",     "ChassisSearch", "ChassisFilter", "ChassisBookFilter", "ChassisList", "EngineList",
    "ModSearch", "ModFilter",     "ModBookFilter", "ModList",           "AddModButton", "DelModButton",
    "Mods",      "LevelUp",       "Level",         "LevelDown",         "Cost",         "CostY",
    "Seating",   "Entry",         "Snap",
};

std::vector<std::string_view> TabOrder() {
  std::vector<std::string_view> order(std::begin(kTabOrder), std::end(kTabOrder));
  for (const MultiplierControls& multiplier : kMultiplierControls) {
    if (!multiplier.bar.empty()) order.push_back(multiplier.bar);
    order.push_back(multiplier.check_box);
  }
  return order;
}

// The value fields row by row as the window shows them, the costs first.
const std::vector<std::vector<const char*>> kValueRows = {
    {"Cost", "Markup"},   {"CostY"},      {"Body", "Armour"},
    {"Handling", "OffRoad"}, {"CF", "CFMax", "CFUsed", "CFLeft"}, {"Load", "LoadMax", "LoadUsed", "LoadLeft"},
    {"Speed", "SpeedMax"}, {"Accel", "AccelMax"}, {"Fuel"},
    {"Economy", "EconomyMax"}, {"Seating"}, {"Entry"},
    {"TOL"},              {"SetupTime"},  {"Sensor", "Autonav"},
    {"Sig", "Pilot"},
};

bool IsReadOnly(const QWidget* widget) {
  const auto* field = qobject_cast<const QLineEdit*>(widget);
  return field && field->isReadOnly();
}

// Up and Down move to the next shown row, Left and Right (in read-only fields, where
// they move no cursor) along the row.
class ValueFieldKeys : public QObject {
 public:
  ValueFieldKeys(const WindowBinding& binding, QObject* parent) : QObject(parent) {
    for (const auto& names : kValueRows) {
      std::vector<QWidget*> row;
      for (const char* name : names) {
        if (QWidget* field = binding.Widget(name)) {
          row.push_back(field);
          field->installEventFilter(this);
        }
      }
      if (!row.empty()) rows_.push_back(row);
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn && IsReadOnly(static_cast<QWidget*>(watched))) {
      static_cast<QLineEdit*>(watched)->selectAll();
      return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (key->key()) {
      case Qt::Key_Up: return MoveRow(widget, -1);
      case Qt::Key_Down: return MoveRow(widget, +1);
      case Qt::Key_Left: return IsReadOnly(widget) && MoveAlong(widget, -1);
      case Qt::Key_Right: return IsReadOnly(widget) && MoveAlong(widget, +1);
      default: return false;
    }
  }

 private:
  struct Place {
    int row = -1;
    int column = -1;
  };
  Place Find(const QWidget* widget) const {
    for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
      for (int column = 0; column < static_cast<int>(rows_[row].size()); ++column) {
        if (rows_[row][column] == widget) return {row, column};
      }
    }
    return {};
  }

  static bool Focus(QWidget* field) {
    if (!field->isVisible() || !field->isEnabled()) return false;
    // As Tab would: a field selects its text, so that the focus shows.
    field->setFocus(Qt::TabFocusReason);
    return true;
  }

  bool MoveRow(QWidget* widget, int step) const {
    const Place place = Find(widget);
    for (int row = place.row + step; row >= 0 && row < static_cast<int>(rows_.size()); row += step) {
      const auto& fields = rows_[row];
      const int nearest = std::min(place.column, static_cast<int>(fields.size()) - 1);
      for (int column = nearest; column >= 0; --column) {
        if (Focus(fields[column])) return true;
      }
    }
    return true;  // at the first or last row the focus stays
  }

  bool MoveAlong(QWidget* widget, int step) const {
    const Place place = Find(widget);
    const auto& fields = rows_[place.row];
    for (int column = place.column + step; column >= 0 && column < static_cast<int>(fields.size()); column += step) {
      if (Focus(fields[column])) return true;
    }
    return true;
  }

  std::vector<std::vector<QWidget*>> rows_;
};

// The arrow, page and Home and End keys move a focused scroll bar, which Qt's own bar
// leaves to the view it scrolls; right and up count up, as the bar's right arrow does.
class ScrollBarKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (key->key()) {
      case Qt::Key_Right:
      case Qt::Key_Up: action = QAbstractSlider::SliderSingleStepAdd; break;
      case Qt::Key_Left:
      case Qt::Key_Down: action = QAbstractSlider::SliderSingleStepSub; break;
      case Qt::Key_PageUp: action = QAbstractSlider::SliderPageStepAdd; break;
      case Qt::Key_PageDown: action = QAbstractSlider::SliderPageStepSub; break;
      case Qt::Key_Home: action = QAbstractSlider::SliderToMinimum; break;
      case Qt::Key_End: action = QAbstractSlider::SliderToMaximum; break;
      default: return false;
    }
    static_cast<QScrollBar*>(watched)->triggerAction(action);
    return true;
  }
};

// The keys of the lists and their search fields: Enter on a modification row adds it and
// Delete on a chosen one removes it, each as its double click does; Down in a search
// field selects the first row of the list it narrows.
class ListKeys : public QObject {
 public:
  ListKeys(const WindowBinding& binding, QObject* parent) : QObject(parent), model_(binding.Model()) {
    Watch(binding, "ModList", {Qt::Key_Return, Qt::Key_Enter});
    Watch(binding, "Mods", {Qt::Key_Delete});
    for (const auto& [search, list] :
         {std::pair{"ChassisSearch", "ChassisList"}, std::pair{"ModSearch", "ModList"}}) {
      QWidget* field = binding.Widget(search);
      auto* rows = binding.As<QListWidget>(list);
      if (!field || !rows) continue;
      lists_below_[field] = rows;
      field->installEventFilter(this);
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    if (auto below = lists_below_.find(watched); below != lists_below_.end()) {
      return key->key() == Qt::Key_Down && EnterList(below->second);
    }
    const auto found = acting_keys_.find(watched);
    if (found == acting_keys_.end() || !found->second.keys.contains(key->key())) return false;
    Control& control = *found->second.control;
    if (control.selected < 0 || !control.enabled) return false;
    model_.DoubleClick(control);
    return true;
  }

 private:
  struct Acting {
    Control* control;
    QList<int> keys;
  };

  void Watch(const WindowBinding& binding, const char* name, QList<int> keys) {
    QWidget* list = binding.Widget(name);
    if (!list) return;
    acting_keys_[list] = {model_.Find(name), std::move(keys)};
    list->installEventFilter(this);
  }

  // The focus moves to the list with its first shown row selected, so that Enter adds
  // it at once; a row already selected and still shown stays.
  static bool EnterList(QListWidget* rows) {
    if (!rows->isVisible() || !rows->isEnabled()) return false;
    rows->setFocus(Qt::TabFocusReason);
    const QListWidgetItem* current = rows->currentItem();
    if (!current || current->isHidden() || !current->isSelected()) {
      for (int row = 0; row < rows->count(); ++row) {
        if (rows->item(row)->isHidden()) continue;
        rows->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        break;
      }
    }
    return true;
  }

  WindowModel& model_;
  std::unordered_map<QObject*, Acting> acting_keys_;
  std::unordered_map<QObject*, QListWidget*> lists_below_;
};

// The style draws no focus on a scroll bar: a frame follows the focus onto one.
void FrameFocusedScrollBars(QWidget* window) {
  auto* frame = new QFocusFrame(window);
  frame->hide();
  QObject::connect(qApp, &QApplication::focusChanged, frame, [frame, window](QWidget*, QWidget* now) {
    const bool framed = qobject_cast<QScrollBar*>(now) && window->isAncestorOf(now);
    frame->setWidget(framed ? now : nullptr);
  });
}

}  // namespace

void ArrangeKeyboard(const WindowBinding& binding) {
  if (binding.Binders().empty()) return;
  QWidget* window = binding.Binders().front()->Widget()->window();
  auto* scroll_keys = new ScrollBarKeys(window);
  for (ControlBinder* binder : binding.Binders()) {
    QWidget* widget = binder->Widget();
    // Read-only fields take the focus from a click or the arrow keys, never from Tab.
    if (IsReadOnly(widget)) widget->setFocusPolicy(Qt::ClickFocus);
    if (qobject_cast<QScrollBar*>(widget)) {
      widget->setFocusPolicy(Qt::StrongFocus);
      widget->installEventFilter(scroll_keys);
    }
  }
  QWidget* previous = nullptr;
  for (std::string_view name : TabOrder()) {
    QWidget* widget = binding.Widget(name);
    if (!widget) continue;
    if (previous) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
  new ValueFieldKeys(binding, window);
  new ListKeys(binding, window);
  FrameFocusedScrollBars(window);
}

}  // namespace velk::ui
