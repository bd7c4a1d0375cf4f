#include "ui/main_window_layout.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/window_binding.h"
#include "workspace/multipliers.h"

namespace velk::ui {
namespace {

constexpr int kValueWidth = 76;
constexpr int kColumnGap = 8;

// Hands out the bound widgets by name and remembers which ones found a place.
class Placer {
 public:
  Placer(const WindowBinding& binding, QWidget* central) : binding_(binding), central_(central) {}

  QWidget* operator()(std::string_view name) {
    QWidget* widget = binding_.Widget(name);
    if (widget) placed_.insert(widget);
    return widget;
  }

  // A caption that is not a control of the window; a screen reader reads it as the
  // name of its buddy.
  QLabel* Caption(const QString& text, bool heading = false, QWidget* buddy = nullptr) {
    auto* label = new QLabel(text, central_);
    if (heading) {
      QFont font = label->font();
      font.setBold(true);
      label->setFont(font);
    }
    if (buddy) label->setBuddy(buddy);
    return label;
  }

  QWidget* Central() const { return central_; }
  const WindowBinding& Binding() const { return binding_; }
  bool Placed(QWidget* widget) const { return placed_.contains(widget); }

 private:
  const WindowBinding& binding_;
  QWidget* central_;
  QSet<QWidget*> placed_;
};

void Add(QGridLayout* grid, QWidget* widget, int row, int column, int row_span = 1, int column_span = 1,
         Qt::Alignment alignment = {}) {
  if (widget) grid->addWidget(widget, row, column, row_span, column_span, alignment);
}

void Add(QBoxLayout* box, QWidget* widget, int stretch = 0, Qt::Alignment alignment = {}) {
  if (widget) box->addWidget(widget, stretch, alignment);
}

// A heading with the search field of the list below it beside it.
QHBoxLayout* SearchHeading(Placer& place, const QString& heading, const char* search) {
  auto* row = new QHBoxLayout;
  QWidget* field = place(search);
  row->addWidget(place.Caption(heading, true, field));
  Add(row, field, 1);
  return row;
}

QLayout* ChassisChoice(Placer& place) {
  auto* grid = new QGridLayout;
  grid->addLayout(SearchHeading(place, QStringLiteral("Chassis"), "ChassisSearch"), 0, 0, 1, 2);
  grid->addWidget(place.Caption(QStringLiteral("Engine"), true, place.Binding().Widget("EngineList")), 0, 2);
  Add(grid, place("ChassisFilter"), 1, 0);
  Add(grid, place("ChassisBookFilter"), 1, 1);
  Add(grid, place("ChassisList"), 2, 0, 1, 2);
  Add(grid, place("EngineList"), 1, 2, 2, 1);
  // The selected names, kept for scripts and templates; hidden.
  Add(grid, place("Chassis"), 3, 0, 1, 2);
  Add(grid, place("Engine"), 3, 2);

  auto* kinds = new QHBoxLayout;
  Add(kinds, place("Drone"));
  Add(kinds, place("Security"));
  Add(kinds, place("Military"));
  kinds->addStretch();
  grid->addLayout(kinds, 4, 0, 1, 3);

  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(2, 4);
  grid->setRowStretch(2, 1);
  return grid;
}

QLayout* LevelColumn(Placer& place) {
  auto* column = new QVBoxLayout;
  column->setSpacing(4);
  column->addStretch();
  if (auto* caption = place.Binding().As<QLabel>("LevelLabel")) caption->setBuddy(place.Binding().Widget("Level"));
  Add(column, place("LevelLabel"));
  Add(column, place("LevelUp"), 0, Qt::AlignHCenter);
  Add(column, place("Level"), 0, Qt::AlignHCenter);
  Add(column, place("LevelDown"), 0, Qt::AlignHCenter);
  Add(column, place("LevelScroll"), 0, Qt::AlignHCenter);
  column->addStretch();
  return column;
}

QLayout* ModificationChoice(Placer& place, QWidget* above_list) {
  auto* grid = new QGridLayout;
  QHBoxLayout* heading = SearchHeading(place, QStringLiteral("Modifications"), "ModSearch");
  heading->addSpacing(12);
  Add(heading, above_list);
  grid->addLayout(heading, 0, 0, 1, 4);
  Add(grid, place("ModFilter"), 1, 0);
  Add(grid, place("ModBookFilter"), 1, 2);
  Add(grid, place("ModList"), 2, 0);

  auto* buttons = new QVBoxLayout;
  buttons->addStretch();
  Add(buttons, place("AddModButton"));
  Add(buttons, place("DelModButton"));
  buttons->addStretch();
  grid->addLayout(buttons, 2, 1);

  Add(grid, place("Mods"), 2, 2);
  grid->addLayout(LevelColumn(place), 1, 3, 2, 1);
  auto* book = new QHBoxLayout;
  QWidget* book_field = place("Book");
  book->addWidget(place.Caption(QStringLiteral("Book"), false, book_field));
  Add(book, book_field, 1);
  grid->addLayout(book, 3, 0, 1, 3);

  // The list to choose from is as wide as its names; the chosen list, whose rows carry a
  // level and what the modification brings, takes the rest.
  grid->setColumnStretch(2, 1);
  grid->setColumnMinimumWidth(3, 84);
  grid->setRowStretch(2, 1);
  return grid;
}

QFrame* Rule(QWidget* parent, QFrame::Shape shape) {
  auto* rule = new QFrame(parent);
  rule->setFrameShape(shape);
  rule->setFrameShadow(QFrame::Sunken);
  return rule;
}

// The costs and the value fields share one grid, so that their fields line up in the
// same columns: a caption, then the "Current", "Max", "Used" and "Left" columns.
class ValueGrid {
 public:
  explicit ValueGrid(Placer& place) : place_(place), grid_(new QGridLayout) {
    grid_->setHorizontalSpacing(kColumnGap);
    grid_->setVerticalSpacing(8);
    for (int column = 1; column <= 4; ++column) grid_->setColumnMinimumWidth(column, kValueWidth);
    grid_->setColumnStretch(5, 1);
  }

  QGridLayout* Grid() const { return grid_; }
  int NextRow() { return row_++; }
  int LastRow() const { return row_ - 1; }

  QLabel* Text(const QString& caption, bool heading = false, const char* buddy = nullptr) {
    return place_.Caption(caption, heading, buddy ? place_.Binding().Widget(buddy) : nullptr);
  }

  // A caption, then fields from the "Current" column on; a label of the window given
  // among the fields stands in its column like a field.
  void Line(QWidget* caption, std::initializer_list<const char*> fields) {
    grid_->addWidget(caption, row_, 0);
    int column = 1;
    for (const char* name : fields) {
      if (QWidget* widget = place_(name)) {
        if (column == 1) Buddy(caption, widget);
        if (qobject_cast<QLineEdit*>(widget)) widget->setFixedWidth(kValueWidth);
        grid_->addWidget(widget, row_, column);
      }
      ++column;
    }
    ++row_;
  }
  void Line(const char* caption, std::initializer_list<const char*> fields) {
    Line(Text(QString::fromLatin1(caption)), fields);
  }

  // The caption names the first field of its row to a screen reader.
  static void Buddy(QWidget* caption, QWidget* field) {
    if (auto* label = qobject_cast<QLabel*>(caption)) label->setBuddy(field);
  }

  // A number off the rows of values: one column.
  void Number(int row, int column, const char* name) {
    if (QWidget* field = place_(name)) {
      field->setFixedWidth(kValueWidth);
      grid_->addWidget(field, row, column);
    }
  }

  // A text that needs more room than a number: two columns.
  void Wide(int row, int column, const char* name) {
    if (QWidget* field = place_(name)) {
      field->setFixedWidth(2 * kValueWidth + kColumnGap);
      grid_->addWidget(field, row, column, 1, 2);
    }
  }

 private:
  Placer& place_;
  QGridLayout* grid_;
  int row_ = 0;
};

void Costs(ValueGrid& values) {
  QGridLayout* grid = values.Grid();
  // Costs grow to many digits; the cost fields take two columns.
  int row = values.NextRow();
  grid->addWidget(values.Text(QStringLiteral("DP Cost"), false, "Cost"), row, 0);
  values.Wide(row, 1, "Cost");
  grid->addWidget(values.Text(QStringLiteral("Markup"), false, "Markup"), row, 3, Qt::AlignRight | Qt::AlignVCenter);
  values.Number(row, 4, "Markup");
  row = values.NextRow();
  grid->addWidget(values.Text(QStringLiteral("Suggested Cost (Y)"), false, "CostY"), row, 0);
  values.Wide(row, 1, "CostY");
}

QLayout* ValueFields(Placer& place) {
  ValueGrid values(place);
  QGridLayout* grid = values.Grid();
  Costs(values);

  const int rule = values.NextRow();
  grid->addWidget(Rule(place.Central(), QFrame::HLine), rule, 0, 1, 6);

  const int headings = values.NextRow();
  int column = 1;
  for (const char* heading : {"Current", "Max", "Used", "Left"}) {
    grid->addWidget(values.Text(QString::fromLatin1(heading), true), headings, column++);
  }

  values.Line("Body/Armour", {"Body", "Armour"});
  values.Line("Handling", {"Handling", "OffRoad"});
  values.Line("CF", {"CF", "CFMax", "CFUsed", "CFLeft"});
  values.Line("Load", {"Load", "LoadMax", "LoadUsed", "LoadLeft"});
  values.Line("Speed", {"Speed", "SpeedMax"});
  values.Line("Accel", {"Accel", "AccelMax"});
  values.Line("Fuel", {"Fuel", "FuelTypeLabel"});
  values.Line("Economy", {"Economy", "EconomyMax"});
  grid->addWidget(values.Text(QStringLiteral("km")), values.LastRow(), 3);

  // Seating and entry are texts such as "2b + 2b".
  for (const char* name : {"Seating", "Entry"}) {
    const int row = values.NextRow();
    grid->addWidget(values.Text(QString::fromLatin1(name), false, name), row, 0);
    values.Wide(row, 1, name);
  }

  QWidget* profile = place("TOLLabel");
  values.Line(profile ? profile : values.Text(QStringLiteral("Profile")), {"TOL"});
  values.Line("Setup time", {"SetupTime"});
  values.Line("Sensor", {"Sensor", "AutonavLabel", "Autonav"});
  values.Line("Sig", {"Sig", "PilotLabel", "Pilot"});

  for (const auto& [label, field] : {std::pair{"AutonavLabel", "Autonav"}, std::pair{"PilotLabel", "Pilot"}}) {
    if (auto* caption = place.Binding().As<QLabel>(label)) {
      caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      caption->setBuddy(place.Binding().Widget(field));
    }
  }
  return grid;
}

QLayout* Multipliers(Placer& place) {
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(4);
  Add(grid, place("Snap"), 0, 2);
  int row = 1;
  // A multiplier without a factor (the ambulance) is its check box alone.
  for (const MultiplierControls& multiplier : kMultiplierControls) {
    if (!multiplier.factor.empty()) {
      Add(grid, place(multiplier.bar), row, 0);
      if (QWidget* field = place(multiplier.factor)) {
        field->setFixedWidth(56);
        grid->addWidget(field, row, 1);
      }
    }
    Add(grid, place(multiplier.check_box), row, 2);
    ++row;
  }
  grid->setColumnStretch(0, 1);
  grid->setColumnMinimumWidth(0, 160);
  return grid;
}

// Controls the arrangement does not name, so that every control of the window stays
// reachable on screen.
QLayout* Remaining(Placer& place) {
  auto* row = new QHBoxLayout;
  for (ControlBinder* binder : place.Binding().Binders()) {
    QWidget* widget = binder->Widget();
    if (!place.Placed(widget)) Add(row, widget);
  }
  row->addStretch();
  return row;
}

// Problems grows line by line; it scrolls within this many lines, so that what the design
// holds never changes how much room the window needs.
constexpr int kProblemLines = 8;

QScrollArea* ProblemsArea(QWidget* problems, QWidget* parent) {
  auto* area = new QScrollArea(parent);
  area->setObjectName(QStringLiteral("ProblemsArea"));
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setWidget(problems);
  area->setMaximumHeight(problems->fontMetrics().lineSpacing() * kProblemLines);
  area->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  return area;
}

// A page of its own, so that a splitter or a scroll area can hold the layout.
QWidget* Page(QLayout* layout, QWidget* parent, const char* name) {
  auto* page = new QWidget(parent);
  page->setObjectName(QString::fromLatin1(name));
  layout->setContentsMargins(0, 0, 0, 0);
  page->setLayout(layout);
  return page;
}

// The costs, the values, the problems and the multipliers. Below the size they need the
// panel scrolls, so that at a large scale on a small screen nothing overlaps or is cut.
QScrollArea* ValuePanel(Placer& place, QWidget* under_values) {
  auto* column = new QVBoxLayout;
  column->addLayout(ValueFields(place));
  if (under_values) column->addWidget(ProblemsArea(under_values, place.Central()), 1);
  column->addStretch();
  column->addWidget(Rule(place.Central(), QFrame::HLine));
  column->addLayout(Multipliers(place));

  auto* panel = new QScrollArea(place.Central());
  panel->setObjectName(QStringLiteral("ValuePanel"));
  panel->setFrameShape(QFrame::NoFrame);
  panel->setWidgetResizable(true);
  QWidget* page = Page(column, panel, "ValuePage");
  page->setContentsMargins(6, 0, 0, 0);
  panel->setWidget(page);
  // As wide as the values need while the window has the room; the splitter gives the
  // rest to the lists.
  panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  return panel;
}

// The value panel, with room for a page shown beside it as a tab (the sheet, where the
// window has no room for it beside the design); its tab bar shows only then. Hidden, the
// bar is no stop of Tab: Qt would hand the focus on to it, which a hidden bar cannot take,
// and Tab would go no further.
class ValueTabWidget : public QTabWidget {
 public:
  using QTabWidget::QTabWidget;

 protected:
  void tabInserted(int) override { FollowTabs(); }
  void tabRemoved(int) override { FollowTabs(); }

 private:
  void FollowTabs() { tabBar()->setFocusPolicy(count() > 1 ? Qt::TabFocus : Qt::NoFocus); }
};

QTabWidget* ValueTabs(QScrollArea* values, QWidget* parent) {
  auto* tabs = new ValueTabWidget(parent);
  tabs->setObjectName(QStringLiteral("ValueTabs"));
  tabs->setDocumentMode(true);
  tabs->setTabBarAutoHide(true);
  tabs->addTab(values, QStringLiteral("Values"));
  // Read before the pages, as it stands above them.
  tabs->tabBar()->lower();
  return tabs;
}

// Two nested areas that scroll the same way are one too many. While the window is lower
// than even the lists need, the whole design scrolls, and the value panel shows all of
// itself in it while the lists keep the height they need, not the panel's; once the lists
// fit, the panel alone scrolls what it cannot show.
class OneScroll : public QObject {
 public:
  OneScroll(QScrollArea* design, QWidget* lists, QScrollArea* values)
      : QObject(design), design_(design), lists_(lists), values_(values) {
    design->viewport()->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) {
      const int lists_need = lists_->minimumSizeHint().height();
      const bool design_scrolls = design_->viewport()->height() < lists_need;
      values_->setMinimumHeight(design_scrolls ? ValuePanelNeeds(values_).height() : 0);
      lists_->setMaximumHeight(design_scrolls ? lists_need : QWIDGETSIZE_MAX);
    }
    return false;
  }

 private:
  QScrollArea* design_;
  QWidget* lists_;
  QScrollArea* values_;
};

}  // namespace

QSize ValuePanelNeeds(const QScrollArea* panel) {
  const QWidget* page = panel->widget();
  const QSize needed = page ? page->minimumSizeHint().expandedTo(page->sizeHint()) : QSize();
  return needed + QSize(panel->verticalScrollBar()->sizeHint().width(), 0);
}

void ArrangeMainWindow(const WindowBinding& binding, QWidget* central, const ExtraWidgets& extras) {
  Placer place(binding, central);

  auto* chassis = new QVBoxLayout;
  Add(chassis, place("VName"));
  chassis->addSpacing(6);
  chassis->addLayout(ChassisChoice(place), 1);

  auto* modifications = new QVBoxLayout;
  modifications->addLayout(ModificationChoice(place, extras.above_mod_list), 1);
  Add(modifications, place("Time"));

  // The chassis and the modifications share the height as the user divides it.
  auto* lists = new QSplitter(Qt::Vertical, central);
  lists->setObjectName(QStringLiteral("ListSplitter"));
  lists->setChildrenCollapsible(false);
  lists->addWidget(Page(chassis, lists, "ChassisPage"));
  lists->addWidget(Page(modifications, lists, "ModificationPage"));
  lists->setStretchFactor(0, 2);
  lists->setStretchFactor(1, 3);

  // The lists take what the window gives beyond what the values need.
  auto* sides = new QSplitter(Qt::Horizontal, central);
  sides->setObjectName(QStringLiteral("SideSplitter"));
  sides->setChildrenCollapsible(false);
  // In a column of its own, so that the lists can stand lower than the values beside them.
  auto* lists_column = new QVBoxLayout;
  lists_column->addWidget(lists, 1);
  lists_column->addStretch(0);
  sides->addWidget(Page(lists_column, sides, "ListsColumn"));
  QScrollArea* values = ValuePanel(place, extras.under_values);
  sides->addWidget(ValueTabs(values, sides));
  sides->setStretchFactor(0, 1);
  sides->setStretchFactor(1, 0);
  // The values are never cut at the side: narrower than the lists and the values need,
  // the whole design scrolls sideways.
  const int values_width = ValuePanelNeeds(values).width();
  values->setMinimumWidth(values_width);
  sides->setSizes({std::max(1, central->width() - values_width), values_width});

  // Smaller than even the lists need (a large scale on a small screen), the whole design
  // scrolls rather than being cut.
  auto* design = new QScrollArea(central);
  design->setObjectName(QStringLiteral("DesignArea"));
  design->setFrameShape(QFrame::NoFrame);
  design->setWidgetResizable(true);
  design->setWidget(sides);
  new OneScroll(design, lists, values);

  // A screen reader walks a widget's children in the order of the children list, and a
  // splitter keeps its panes there in an order of its own: each pane is put back in the
  // order the window shows it, the chassis before the modifications, the lists before
  // the values.
  for (QSplitter* splitter : {lists, sides}) {
    for (int pane = 0; pane < splitter->count(); ++pane) splitter->widget(pane)->raise();
  }

  auto* whole = new QVBoxLayout(central);
  whole->setContentsMargins(10, 8, 10, 10);
  whole->addWidget(design, 1);
  whole->addLayout(Remaining(place));
}

}  // namespace velk::ui
