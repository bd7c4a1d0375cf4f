/*
 * Writes accessible names, accessible descriptions and tooltips onto the main window's widgets
 * from one constant table. DescribeControls goes through the table in order, asks the window
 * binding for the widget under the row's control name, and sets the texts on what it gets. A row
 * that finds no widget is passed over, so the rest of the table still takes effect. Nothing is
 * kept between calls and no control's value is read: the texts are fixed and live on in the
 * widgets.
 */
#include "ui/control_descriptions.h"

#include <QWidget>

#include "ui/window_binding.h"

namespace velk::ui {
namespace {

// One row of the table, filled by position, so a field added or moved here has to be followed in
// the rows below. Plain pointers to string literals let the whole table be constexpr, and the
// literals last as long as the program, so nothing has to own or free them.
struct Description {
  // The key handed to WindowBinding::Widget. When that returns null the row has no effect and
  // nothing reports it, so after renaming a control look here too.
  const char* control;
  // VName is announced as "Vehicle name", for instance, while the row of Drone holds nullptr and
  // leaves the widget's accessible name untouched.
  const char* name;  // null: the control's own caption names it
  // Unlike name, this is set without a test for null, so a row has to give one: a null pointer
  // would become an empty QString and clear both the widget's description and its tooltip.
  const char* description;
};

// In the order the window shows them, left to right and top to bottom.
constexpr Description kDescriptions[] = {
    {"VName", "Vehicle name", "The design's name, saved with it and exported"},
    {"ChassisSearch", "Chassis search", "Shows only the chassis whose names contain this text; Escape clears it"},
    {"ChassisFilter", "Chassis kind filter", "Shows only the chassis of this kind"},
    {"ChassisBookFilter", "Chassis book filter", "Shows only the chassis of this book"},
    {"ChassisList", "Chassis", "The chassis that pass the filters; the selected one is the vehicle's"},
    {"EngineList", "Engine", "The engines that the chosen chassis takes"},
    {"Chassis", "Chosen chassis name", "The name of the chosen chassis, for scripts and templates"},
    {"Engine", "Chosen engine name", "The name of the chosen engine, for scripts and templates"},
    {"Drone", nullptr, "Checked when the chosen chassis is a drone"},
    {"Security", nullptr, "Checked by modifications that make a security vehicle"},
    {"Military", nullptr, "Checked by modifications that make a military vehicle"},
    {"ModSearch", "Modification search",
     "Shows only the modifications whose names contain this text (Ctrl+F); Escape clears it"},
    {"ModFilter", "Modification category filter", "Shows only the modifications of this category"},
    {"ModBookFilter", "Modification book filter", "Shows only the modifications of this book"},
    {"ModList", "Modifications", "The modifications that pass the filters; Add or a double click chooses one"},
    {"AddModButton", nullptr, "Adds the selected modification to the design"},
    {"Book", "Book", "The book of the selected modification"},
    {"DelModButton", nullptr, "Removes the selected chosen modification"},
    {"Mods", "Chosen modifications", "The design's modifications; select one to see and change its level"},
    {"LevelUp", "Raise level", "Raises the level of the selected chosen modification"},
    {"Level", "Level", "The level of the selected chosen modification; type one and press Enter"},
    {"LevelDown", "Lower level", "Lowers the level of the selected chosen modification"},
    {"LevelScroll", "Level store", "Holds the level, negated"},
    {"Body", "Body", "Body rating, read-only"},
    {"Armour", "Armour", "Armour rating, read-only"},
    {"Handling", "Handling", "Handling, read-only"},
    {"OffRoad", "Off-road handling", "Off-road handling, read-only"},
    {"CF", "CF, current", "Cargo factor, read-only"},
    {"CFMax", "CF, maximum", "The largest cargo factor the chassis allows, read-only"},
    {"CFUsed", "CF used", "Cargo factor that the modifications use, read-only"},
    {"CFLeft", "CF left", "Cargo factor still free, read-only"},
    {"Load", "Load, current", "Load, read-only"},
    {"LoadMax", "Load, maximum", "The largest load the engine allows, read-only"},
    {"LoadUsed", "Load used", "Load that the modifications use, read-only"},
    {"LoadLeft", "Load left", "Load still free, read-only"},
    {"Speed", "Speed, current", "Speed, read-only"},
    {"SpeedMax", "Speed, maximum", "The highest speed the engine allows, read-only"},
    {"Accel", "Acceleration, current", "Acceleration, read-only"},
    {"AccelMax", "Acceleration, maximum", "The highest acceleration the engine allows, read-only"},
    {"Fuel", "Fuel", "Fuel capacity, read-only"},
    {"Economy", "Economy, current", "Fuel economy in km, read-only"},
    {"EconomyMax", "Economy, maximum", "The best fuel economy the engine allows, read-only"},
    {"Seating", "Seating", "Seating; type your own, or empty the field for the chassis's"},
    {"Entry", "Entry", "Entry; type your own, or empty the field for the chassis's"},
    {"TOL", "Profile", "Profile, read-only"},
    {"SetupTime", "Setup time", "Setup time, read-only"},
    {"Sensor", "Sensor", "Sensor rating, read-only"},
    {"Autonav", "Autonav", "Autonav rating of a drone, read-only"},
    {"Sig", "Signature", "Signature, read-only"},
    {"Pilot", "Pilot", "Pilot rating of a drone, read-only"},
    {"Cost", "DP cost", "The design point cost"},
    {"Markup", "Markup", "The markup from the chassis kind, the modifications and the multipliers, read-only"},
    {"CostY", "Suggested cost", "The suggested cost (Y): markup times DP cost times 100"},
    {"Snap", nullptr, "Keeps every value within its maximum"},
    {"M_AmbulanceC", nullptr, "Adds 1 to the markup"},
    {"M_NCVscroll", "NCV factor", "Sets the NCV factor; enabled while Specialized (NCV) is checked"},
    {"M_NCV", "NCV factor value", "The NCV factor added to the markup, read-only"},
    {"M_NCVC", nullptr, "Adds the NCV factor to the markup"},
    {"M_UnusualScroll", "Unusual factor", "Sets the unusual factor; enabled while Unusual is checked"},
    {"M_Unusual", "Unusual factor value", "The unusual factor added to the markup, read-only"},
    {"M_UnusualC", nullptr, "Adds the unusual factor to the markup"},
    {"M_LuxuryScroll", "Luxury factor", "Sets the luxury factor; enabled while Luxury is checked"},
    {"M_Luxury", "Luxury factor value", "The luxury factor that multiplies the markup, read-only"},
    {"M_LuxuryC", nullptr, "Multiplies the markup by the luxury factor"},
    {"M_SpecialScroll", "Restricted factor", "Sets the restricted factor; enabled while Restricted is checked"},
    {"M_Special", "Restricted factor value", "The restricted factor that multiplies the markup, read-only"},
    {"M_SpecialC", nullptr, "Multiplies the markup by the restricted factor"},
    {"Time", "Mode", "Design or customize, for scripts and templates"},
};

}  // namespace

// The binding is only asked for widgets; the change is made to the widgets themselves. They must
// therefore exist before the call, and one created afterwards has no texts from here until this
// runs again. A repeated call sets the same texts once more.
void DescribeControls(const WindowBinding& binding) {
  for (const Description& described : kDescriptions) {
    QWidget* widget = binding.Widget(described.control);
    if (!widget) continue;
    // The bytes of the table are read as Latin-1, which agrees with UTF-8 for ASCII alone. An
    // accented letter or a long dash typed into a UTF-8 source would come out as two or three
    // wrong characters.
    if (described.name) widget->setAccessibleName(QString::fromLatin1(described.name));
    widget->setAccessibleDescription(QString::fromLatin1(described.description));
    // Replaces whatever tooltip the widget had, so code that wants a different tooltip on one of
    // these controls has to set it after this call.
    widget->setToolTip(QString::fromLatin1(described.description));
  }
}

}  // namespace velk::ui
