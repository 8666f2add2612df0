#include "resources/program_icon.hpp"

#include <QDir>
#include <QFileInfo>

// The PNGs rendered at build time from packaging/icon/vyx-editor.svg, the one
// drawing of the icon. Outside any namespace, as Qt asks of the resource's
// initialiser; calling it also keeps the linker from dropping the resource.
static void initProgramIconResource() {
    Q_INIT_RESOURCE(vyx_editor_icons); // from vyx-editor-icons.qrc
}

namespace vyx::ui {

QIcon programIcon() {
    initProgramIconResource();
    QIcon icon;
    const QDir rendered(QStringLiteral(":/icons/vyx-editor"));
    for (const QFileInfo& png : rendered.entryInfoList(QDir::Files)) {
        icon.addFile(png.filePath()); // the size is read from the file
    }
    return icon;
}

} // namespace vyx::ui
