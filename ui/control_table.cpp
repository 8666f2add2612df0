/*
 * Lays out the main window as two constant tables, one of framed regions and one of controls, and
 * proves the control table consistent while it compiles. Small constexpr makers build nearly all
 * control rows, each filling in the sizes, fonts and links that its kind shares. Two compile-time
 * checks then walk the finished table, so a bad link or a colour button without a dialog stops the
 * build. The tables stay private here and leave through two read-only spans. Their texts are kept
 * as Russian source strings and are translated only when tableText is called, under the same
 * "Window" context they are marked with.
 */
#include "ui/control_table.hpp"

#include <QCoreApplication>

#include "bindings/text.hpp"
#include "colour/colour_instances.hpp"

namespace vyx::ui {

namespace {

using K = ControlKind;

// qRgb sets the alpha byte to 255, so each of these is opaque: kOrange, for example, is
// 0xffff6820. The same constants serve region outlines and caption text, so changing kGreen
// recolours both the frames and the captions of the crosshair and the allies.
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kGreen = qRgb(0, 128, 0);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kOrange = qRgb(255, 104, 32);
constexpr QRgb kMagenta = qRgb(210, 16, 216);

// The makers below take three of these as defaults: kTahoma for check boxes, labels and both kinds
// of button, kSansBold for lists, kCaption for section captions. Changing one of those changes
// every row that does not pass its own font. The other three are each for particular rows.
constexpr FontSpec kTahoma{"Tahoma", 8, false};
constexpr FontSpec kTahomaBold{"Tahoma", 8, true};
constexpr FontSpec kSansBold{"MS Sans Serif", 8, true};
constexpr FontSpec kDot{"MS Sans Serif", 14, true};
constexpr FontSpec kSave{"MS Sans Serif", 10, true};
constexpr FontSpec kCaption{"Times New Roman", 12, true};

// Hints that more than one control carries.
namespace hint {
// QT_TRANSLATE_NOOP leaves the literal as it is and only marks it for the translation tools. The
// view therefore covers a whole literal with its closing NUL, which tableText needs. The text is
// also the lookup key: editing even one character here loses its existing translations until they
// are updated.
constexpr std::string_view shipNames =
    QT_TRANSLATE_NOOP("Window", "Включение и отключение названий кораблей на карте");
constexpr std::string_view alpha =
    QT_TRANSLATE_NOOP("Window", "Устанавливает прозрачность миникарты. Чем меньше тем прозрачней.");
constexpr std::string_view friendlyFontSize =
    QT_TRANSLATE_NOOP("Window", "Размер шрифта в названии кораблей союзников и совзводных");
constexpr std::string_view enemyFontSize =
    QT_TRANSLATE_NOOP("Window", "Размер шрифта в названии кораблей противников");
// This one goes on the label above a pair of lists, and the next two go on the lists themselves:
// nameLen1 for the part before the separator, nameLen2 for the part after it. The allies and
// enemies panels both use all three.
constexpr std::string_view nameLengths = QT_TRANSLATE_NOOP(
    "Window", "Определяет количество симолов до и после разделителя в названии корабля");
constexpr std::string_view nameLen1 =
    QT_TRANSLATE_NOOP("Window", "Определяет количество симолов до разделителя в названии корабля");
constexpr std::string_view nameLen2 = QT_TRANSLATE_NOOP(
    "Window", "Определяет количество симолов после разделителя в названии корабля");
// The line breaks are part of the translation key, so a translated entry has to be keyed on the
// text with CR LF, not with LF alone. The words builtin and vector are setting values and have to
// stay as they are in a translation.
constexpr std::string_view sightLabels =
    QT_TRANSLATE_NOOP("Window", "Выбор стандартного или настраиваемого прицела\r\n"
                                "builtin - Стандартный\r\n"
                                "vector - Настраиваемый");
constexpr std::string_view textFontSize =
    QT_TRANSLATE_NOOP("Window", "Размер шрифта над рисками прицела");
constexpr std::string_view lineThickness =
    QT_TRANSLATE_NOOP("Window", "Толщина горизонтальной линии сетки прицела");
constexpr std::string_view tickHeight =
    QT_TRANSLATE_NOOP("Window", "Высота основных рисок прицела");
constexpr std::string_view centralAreaSpace =
    QT_TRANSLATE_NOOP("Window", "Размер центрального маркера прицела и центрального просвета");
constexpr std::string_view tickSize = QT_TRANSLATE_NOOP("Window", "Частота рисок в градусах");
constexpr std::string_view middleTicksCount =
    QT_TRANSLATE_NOOP("Window", "Количество дополнительных рисок");
} // namespace hint

// The height is fixed at 20, and the width is the caller's because the text length varies. The
// link is not given, so it takes its default of 0, which linksHold demands of a check box.
constexpr ControlSpec check(std::string_view text, int left, int top, int width,
                            std::string_view hint, SettingKey setting) {
    return {K::CheckBox, text, {left, top, width, 20}, kTahoma, hint, setting, kBlack};
}

// A list carries no text of its own; what it is for is told by a label row near it, often with the
// same hint. The font comes last so that the one list that differs can name it without changing
// the others.
constexpr ControlSpec list(int left, int top, int width, std::string_view hint, SettingKey setting,
                           FontSpec font = kSansBold) {
    return {K::List, {}, {left, top, width, 21}, font, hint, setting, kBlack};
}

// The setting is left empty even when the label describes a list beside it, so a search of the
// table by setting finds the list and not its label. A label that needs another font but no hint
// has to pass an empty hint first, as the "%" and "." rows do.
constexpr ControlSpec label(std::string_view text, QRect rect, std::string_view hint = {},
                            FontSpec font = kTahoma) {
    return {K::Label, text, rect, font, hint, {}, kBlack};
}

// The only maker that takes a text colour; the others use black. It takes no hint, and its setting
// stays empty because a caption belongs to a region and not to a value.
constexpr ControlSpec caption(std::string_view text, QRect rect, QRgb colour,
                              FontSpec font = kCaption) {
    return {K::Caption, text, rect, font, {}, {}, colour};
}

// A colour button; its swatch is the next row.
constexpr ControlSpec colour(std::string_view text, QRect rect, SettingKey setting,
                             std::string_view hint = {}) {
    return {K::ColourButton, text, rect, kTahoma, hint, setting, kBlack, 1};
}

// The font is value-initialised, with an empty family and size 0, so code that makes fonts from
// rows must not use a swatch's. The setting has to equal that of the colour button just before it,
// or linksHold fails.
constexpr ControlSpec swatch(int left, int top, SettingKey setting) {
    return {K::Swatch, {}, {left, top, 20, 20}, {}, {}, setting, kBlack};
}

// The file choice of the image list `rowsUp` rows above it.
constexpr ControlSpec fileButton(int left, int top, std::string_view hint, SettingKey setting,
                                 int rowsUp) {
    // The caller counts upwards and the sign is turned here, so 2 becomes a link of -2. For the
    // arcade sight the rows run list, label, button: 2 reaches the list, while 1 would reach the
    // label, whose empty setting fails the check.
    return {K::FileButton,
            QT_TRANSLATE_NOOP("Window", "Выбрать из файла"),
            {left, top, 125, 24},
            kTahoma,
            hint,
            setting,
            kBlack,
            -rowsUp};
}

// Order matters where boxes overlap: minimap spans 900 by 215 and encloses self, colorBlind,
// enemies and allies, so it comes before them and their thinner outlines are drawn over it. The
// other three boxes touch none of the rest. A name is an identifier and is not marked for
// translation.
constexpr RegionSpec kRegionTable[]{
    {"crosshair", {5, 237, 655, 205}, kGreen, 2},  {"deathLog", {665, 237, 240, 72}, kOrange, 2},
    {"filter", {665, 322, 240, 120}, kMagenta, 2}, {"minimap", {5, 7, 900, 215}, kBlue, 2},
    {"self", {15, 166, 350, 45}, kBlack, 1},       {"colorBlind", {705, 32, 195, 123}, kBlack, 1},
    {"enemies", {540, 27, 160, 185}, kRed, 1},     {"allies", {380, 27, 155, 185}, kGreen, 1},
};

// Positions are counted from one common origin, not from the enclosing region, so moving a region
// means moving each of its rows as well. A swatch must directly follow its colour button. A row
// added between a list and its file button means raising that button's rowsUp by one. Texts such
// as "%" are not marked for translation, and the lookup gives back the source text when it finds
// no entry.
constexpr ControlSpec kControlTable[]{
    // Minimap region
    caption(QT_TRANSLATE_NOOP("Window", " Миникарта "), {45, 0, 96, 23}, kBlue),
    check(QT_TRANSLATE_NOOP("Window", "Инвертировать цифры и буквы вокруг миникарты"), 15, 20, 355,
          QT_TRANSLATE_NOOP("Window", "Инвертировать цифры и буквы вокруг миникарты"),
          "minimap.moveNumbers"),
    label(QT_TRANSLATE_NOOP("Window", "Прозрачность"), {225, 43, 75, 17}, hint::alpha),
    list(310, 40, 48, hint::alpha, "minimap.alpha"),
    label("%", {360, 45, 17, 20}, {}, kSansBold),
    check(QT_TRANSLATE_NOOP("Window", "Трупы на миникарте"), 15, 57, 200,
          QT_TRANSLATE_NOOP("Window", "Показывать трупы на миникарте или нет"), "minimap.showDead"),
    colour(QT_TRANSLATE_NOOP("Window", "цвет линии"), {220, 75, 120, 20},
           "minimap.viewDirectionColor"),
    swatch(345, 75, "minimap.viewDirectionColor"),
    check(QT_TRANSLATE_NOOP("Window", "Линия обзора"), 15, 82, 190,
          QT_TRANSLATE_NOOP("Window", "Показывать или нет линию направления обзора"),
          "minimap.showViewDirection"),
    colour(QT_TRANSLATE_NOOP("Window", "цвет маркера"), {220, 100, 120, 20}, "minimap.targetColor"),
    swatch(345, 100, "minimap.targetColor"),
    check(QT_TRANSLATE_NOOP("Window", "Индикатор цели"), 15, 104, 200,
          QT_TRANSLATE_NOOP("Window", "Показывать или нет маркер выбранной цели на карте"),
          "minimap.showTarget"),
    colour(QT_TRANSLATE_NOOP("Window", "цвет линии цели"), {220, 125, 120, 20},
           "enemyIcon.targetDirectionColor"),
    swatch(345, 125, "enemyIcon.targetDirectionColor"),
    check(QT_TRANSLATE_NOOP("Window", "Направление движения цели"), 15, 129, 200,
          QT_TRANSLATE_NOOP(
              "Window", "Включение и отключение показа линии направления движения выбранной цели"),
          "enemyIcon.showTargetDirection"),

    // Allies panel
    caption(QT_TRANSLATE_NOOP("Window", " Союзники "), {400, 20, 85, 23}, kGreen),
    check(QT_TRANSLATE_NOOP("Window", "Названия кораблей"), 385, 40, 145, hint::shipNames,
          "friendlyIcon.showName"),
    list(385, 65, 45, hint::friendlyFontSize, "friendlyIcon.fontSize"),
    label(QT_TRANSLATE_NOOP("Window", "Размер шрифта"), {435, 70, 82, 17}, hint::friendlyFontSize),
    label(QT_TRANSLATE_NOOP("Window", "Символов в названии"), {395, 105, 112, 17},
          hint::nameLengths),
    list(420, 120, 35, hint::nameLen1, "friendlyIcon.nameLen1"),
    label(".", {460, 120, 8, 20}, {}, kDot),
    list(470, 120, 35, hint::nameLen2, "friendlyIcon.nameLen2"),
    colour(QT_TRANSLATE_NOOP("Window", "цвет союзников"), {385, 155, 120, 20},
           "friendlyIcon.color"),
    swatch(510, 156, "friendlyIcon.color"),
    colour(QT_TRANSLATE_NOOP("Window", "цвет совзводных"), {385, 180, 120, 20},
           "friendlyIcon.sameDivisionColor"),
    swatch(510, 181, "friendlyIcon.sameDivisionColor"),

    // Enemies panel
    caption(QT_TRANSLATE_NOOP("Window", " Противники "), {560, 20, 102, 23}, kRed),
    check(QT_TRANSLATE_NOOP("Window", "Названия кораблей"), 545, 40, 150, hint::shipNames,
          "enemyIcon.showName"),
    check(QT_TRANSLATE_NOOP("Window", "Пропавшие из засвета"), 545, 60, 150,
          QT_TRANSLATE_NOOP("Window",
                            "Включение и отключение показа маркеров пропавших кораблей противника"),
          "enemyIcon.showInvisible"),
    list(545, 85, 45, hint::enemyFontSize, "enemyIcon.fontSize"),
    label(QT_TRANSLATE_NOOP("Window", "Размер шрифта"), {600, 90, 82, 17}, hint::enemyFontSize),
    label(QT_TRANSLATE_NOOP("Window", "Символов в названии"), {550, 110, 112, 17},
          hint::nameLengths),
    list(570, 125, 35, hint::nameLen1, "enemyIcon.nameLen1"),
    label(".", {610, 125, 8, 20}, {}, kDot),
    list(621, 125, 35, hint::nameLen2, "enemyIcon.nameLen2"),
    colour(QT_TRANSLATE_NOOP("Window", "цвет противников"), {545, 155, 125, 20}, "enemyIcon.color"),
    swatch(675, 156, "enemyIcon.color"),
    colour(QT_TRANSLATE_NOOP("Window", "цвет исчезнувших"), {545, 180, 125, 20},
           "enemyIcon.invisibleColor"),
    swatch(675, 181, "enemyIcon.invisibleColor"),

    // Colour-blind panel: its check box stands across the panel's top line.
    check(QT_TRANSLATE_NOOP("Window", "Альтернативная расцветка"), 710, 25, 180,
          QT_TRANSLATE_NOOP("Window", "Включение и отключение настройки альтернативной расцветки "),
          "colorBlind.enable"),
    colour(QT_TRANSLATE_NOOP("Window", "цвет союзников"), {725, 50, 135, 20},
           "colorBlind.friendlyColor"),
    swatch(865, 51, "colorBlind.friendlyColor"),
    colour(QT_TRANSLATE_NOOP("Window", "цвет совзводных"), {725, 75, 135, 20},
           "colorBlind.sameDivisionColor"),
    swatch(865, 76, "colorBlind.sameDivisionColor"),
    colour(QT_TRANSLATE_NOOP("Window", "цвет противников"), {725, 100, 135, 20},
           "colorBlind.enemyColor"),
    swatch(865, 101, "colorBlind.enemyColor"),
    colour(QT_TRANSLATE_NOOP("Window", "цвет тимкиллеров"), {725, 125, 135, 20},
           "colorBlind.teamKillerColor",
           QT_TRANSLATE_NOOP("Window", "цвет нарушителей правил игры")),
    swatch(865, 126, "colorBlind.teamKillerColor"),

    // Own-ship circles panel
    caption(QT_TRANSLATE_NOOP("Window", " Отображение кругов засвета для игрока "),
            {25, 160, 237, 19}, kBlack, {"Times New Roman", 10, true}),
    list(20, 179, 65,
         QT_TRANSLATE_NOOP("Window", "Определяет какие круги видимости показывать\r\n"
                                     "all - все\r\n"
                                     "ship - с кораблей\r\n"
                                     "air - с самолетов\r\n"
                                     "none - никаких"),
         "self.showVisibilityCircle", kTahomaBold),
    colour(QT_TRANSLATE_NOOP("Window", "с кораблей"), {105, 180, 90, 20},
           "self.shipVisCircleColor"),
    swatch(200, 181, "self.shipVisCircleColor"),
    colour(QT_TRANSLATE_NOOP("Window", "с самолетов"), {245, 180, 90, 20},
           "self.airVisCircleColor"),
    swatch(340, 181, "self.airVisCircleColor"),

    // Crosshair region
    caption(QT_TRANSLATE_NOOP("Window", " Прицел "), {35, 230, 67, 23}, kGreen),
    list(15, 255, 220, QT_TRANSLATE_NOOP("Window", "builtin - Стандартный"),
         "arcadecrosshair.image"),
    label(QT_TRANSLATE_NOOP("Window", "Стандартный аркадный прицел, либо"), {240, 260, 198, 17},
          hint::sightLabels),
    fileButton(505, 255, QT_TRANSLATE_NOOP("Window", "Выбрать сетку аркадного прицела из файла"),
               "arcadecrosshair.image", 2),
    list(15, 285, 220,
         QT_TRANSLATE_NOOP("Window", "builtin - Стандартный\r\nvector - Настраиваемый"),
         "fpscrosshair.image"),
    label(QT_TRANSLATE_NOOP("Window", "Стандартный или настраиваемый прицел, либо"),
          {240, 290, 247, 17}, hint::sightLabels),
    fileButton(525, 285, QT_TRANSLATE_NOOP("Window", "Выбрать сетку прицела из файла"),
               "fpscrosshair.image", 2),
    check(QT_TRANSLATE_NOOP("Window", "Вертикальная сетка"), 20, 313, 200,
          QT_TRANSLATE_NOOP("Window", "Показывать или нет вертикальную сетку прицела"),
          "fpscrosshair.removeVertical"),
    colour(QT_TRANSLATE_NOOP("Window", "цвет горизонтали"), {15, 340, 125, 20},
           "vectorcrosshair.horLineColor",
           QT_TRANSLATE_NOOP("Window", "Цвет горизонтальной линии сетки прицела")),
    swatch(145, 341, "vectorcrosshair.horLineColor"),
    colour(QT_TRANSLATE_NOOP("Window", "цвет рисок"), {225, 340, 120, 20},
           "vectorcrosshair.vertLineColor",
           QT_TRANSLATE_NOOP("Window", "Цвет вертикальных рисок прицела")),
    swatch(350, 341, "vectorcrosshair.vertLineColor"),
    colour(QT_TRANSLATE_NOOP("Window", "цвет текста"), {425, 340, 120, 20},
           "vectorcrosshair.textColor",
           QT_TRANSLATE_NOOP("Window", "Цвет текста над рисками прицела")),
    swatch(550, 341, "vectorcrosshair.textColor"),
    list(15, 365, 55, hint::lineThickness, "vectorcrosshair.lineThickness"),
    label(QT_TRANSLATE_NOOP("Window", "Толщина линии прицела"), {75, 370, 127, 17},
          hint::lineThickness),
    list(375, 365, 45, hint::textFontSize, "vectorcrosshair.textFontSize"),
    label(QT_TRANSLATE_NOOP("Window", "Размер шрифта"), {425, 370, 82, 17}, hint::textFontSize),
    list(15, 390, 55, hint::tickHeight, "vectorcrosshair.tickHeight"),
    label(QT_TRANSLATE_NOOP("Window", "Высота основных рисок"), {75, 395, 125, 17},
          hint::tickHeight),
    list(375, 390, 45, hint::tickSize, "vectorcrosshair.tickSize"),
    label(QT_TRANSLATE_NOOP("Window", "Шаг рисок в градусах"), {425, 395, 116, 17}, hint::tickSize),
    list(15, 415, 55, hint::centralAreaSpace, "vectorcrosshair.centralAreaSpace"),
    label(QT_TRANSLATE_NOOP("Window", "Размер центрального маркера"), {75, 420, 158, 17},
          hint::centralAreaSpace),
    list(375, 415, 45, hint::middleTicksCount, "vectorcrosshair.middleTicksCount"),
    label(QT_TRANSLATE_NOOP("Window", "Количество дополнительных рисок"), {425, 420, 186, 17},
          hint::middleTicksCount),

    // Death-log region
    caption(QT_TRANSLATE_NOOP("Window", " Сообщения об убийствах "), {675, 230, 188, 21}, kOrange,
            {"Times New Roman", 11, true}),
    colour(QT_TRANSLATE_NOOP("Window", "цвет союзников"), {695, 255, 135, 20},
           "deathLog.friendlyColor"),
    swatch(835, 256, "deathLog.friendlyColor"),
    colour(QT_TRANSLATE_NOOP("Window", "цвет противников"), {695, 280, 135, 20},
           "deathLog.enemyColor"),
    swatch(835, 281, "deathLog.enemyColor"),

    // Chat-filter region
    caption(QT_TRANSLATE_NOOP("Window", " Фильтр чата "), {680, 315, 105, 23}, kMagenta),
    check(QT_TRANSLATE_NOOP("Window", "Сообщения от противников"), 680, 335, 210,
          QT_TRANSLATE_NOOP("Window", "Показывать или нет сообщения от противников"),
          "filter.showEnemy"),
    check(QT_TRANSLATE_NOOP("Window", "Сообщения от союзников"), 680, 355, 210,
          QT_TRANSLATE_NOOP("Window", "Показывать или нет сообщения от союзников"),
          "filter.showFriendly"),
    check(QT_TRANSLATE_NOOP("Window", "Сообщения от взвода"), 680, 375, 210,
          QT_TRANSLATE_NOOP("Window", "Показывать или нет сообщения от совзводных"),
          "filter.showDivision"),
    check(QT_TRANSLATE_NOOP("Window", "Сообщения от затонувших"), 680, 395, 210,
          QT_TRANSLATE_NOOP("Window", "Показывать или нет сообщения от затонувших"),
          "filter.showDead"),
    check(QT_TRANSLATE_NOOP("Window", "Сообщения от тимкиллеров"), 680, 415, 210,
          QT_TRANSLATE_NOOP("Window", "Показывать или нет сообщения от тимкиллеров"),
          "filter.showTk"),

    // Outside the regions
    {K::SaveButton,
     QT_TRANSLATE_NOOP("Window", "Сохранить"),
     {620, 460, 130, 35},
     kSave,
     {},
     {},
     kBlack},
    label(QT_TRANSLATE_NOOP("Window", "Сделано на C++ и Qt"), {10, 477, 123, 17}),
};

// Every link names a row of the same setting and of the kind its control
// needs; the colour buttons and the file buttons have one, no other row has.
constexpr bool linksHold() {
    // Signed, because a link may be negative: a link of -2 on row 1 gives target -1, which the
    // range test below can catch. With an unsigned type it would wrap round to a huge number.
    const auto size = static_cast<std::ptrdiff_t>(std::size(kControlTable));
    for (std::ptrdiff_t row = 0; row < size; ++row) {
        const ControlSpec& spec = kControlTable[row];
        const std::ptrdiff_t target = row + spec.link;
        const bool wanted = spec.kind == K::ColourButton || spec.kind == K::FileButton;
        if (!wanted) {
            // A link on a kind that does not use one is refused rather than ignored, so a value
            // put in the wrong row shows up at once.
            if (spec.link != 0) {
                return false;
            }
            continue;
        }
        // The range is tested before the table is indexed, so a link off either end gives a plain
        // false. A link of 0 has to be refused by itself, since the row would be its own target
        // and its setting would match.
        if (spec.link == 0 || target < 0 || target >= size ||
            kControlTable[target].setting != spec.setting) {
            return false;
        }
        const ControlKind linked = kControlTable[target].kind;
        // Read as two cases. A colour button must reach a swatch at exactly +1, so a matching
        // swatch further down is refused. A file button must reach a list, and since 0 is already
        // excluded, "not above 0" means a row above it. The first colour button is row 6 and its
        // swatch row 7.
        if (spec.kind == K::ColourButton ? linked != K::Swatch || spec.link != 1
                                         : linked != K::List || spec.link > 0) {
            return false;
        }
    }
    return true;
}
// Because this holds in every build, code that follows the link of a colour or file button can
// index the table without a range test of its own.
static_assert(linksHold(), "a colour button must link to its swatch, a file button to its list");

// Every colour button's setting has its dialog instance.
constexpr bool coloursServed() {
    // Checked from the table towards the instances only: an instance that no button uses passes.
    // Swatches need no test, since linksHold has already tied each button to a swatch of the same
    // setting.
    for (const ControlSpec& spec : kControlTable) {
        if (spec.kind != K::ColourButton) {
            continue;
        }
        // Starts false for each button, so a match found for an earlier one cannot count for this
        // one. If there were no instances at all, the first colour button would fail.
        bool served = false;
        for (const ColourInstance& row : kColourInstances) {
            served = served || row.setting == spec.setting;
        }
        if (!served) {
            return false;
        }
    }
    return true;
}
static_assert(coloursServed(), "a colour button names a setting without a dialog instance");

} // namespace

// The version is joined on after the lookup, so the translation key stays the same from one
// release to the next. The two spaces and the final "v" belong to the key.
QString titleText() {
    return QCoreApplication::translate("Window", "Редактор мода VYX  v") + fromBytes(kVersion);
}

// translate takes a C string and reads up to the NUL, ignoring the length of the view. A view cut
// from the middle of a literal would come out with the rest of that literal attached. Empty texts
// return first, because a default-made view, as in rows without a hint, has a null data pointer.
QString tableText(std::string_view text) {
    // Every text of the tables is a whole literal, so it ends with a NUL.
    return text.empty() ? QString() : QCoreApplication::translate("Window", text.data());
}

// A const at namespace scope is private to its source file by default; the extern declaration in
// the included header is what makes these two visible elsewhere. They point at static arrays and
// own nothing, so they stay valid for the whole run and can be copied freely.
const std::span<const RegionSpec> kRegions(kRegionTable);
const std::span<const ControlSpec> kControls(kControlTable);

} // namespace vyx::ui
