#include "ui/windows/KeysWindow.h"

#include "ui/pixel/LinkLabel.h"
#include "ui/pixel/PixelLabel.h"
#include "ui/pixel/WindowColours.h"

namespace gloam {

namespace {

using namespace windowColours;

constexpr int Left = 8;
constexpr int ListTop = 24;
constexpr int KeysLeft = 138;

} // namespace

int KeysWindow::clientHeight(std::size_t rows)
{
    return ListTop + int(rows) * RowHeight + 8 + 17 + 4;
}

KeysWindow::KeysWindow(QWidget* parent, const std::vector<KeyRow>& rows)
    : PixelDialog(parent, QSize(ClientWidth, clientHeight(rows.size())), QStringLiteral("Keys"))
{
    addText("TitleLabel", {Left, 4, 200, 15}, QStringLiteral("Keys"), White,
            Qt::AlignLeft | Qt::AlignTop);
    int top = ListTop;
    for (const KeyRow& row : rows) {
        addText("ActionLabel", {Left, top, KeysLeft - Left - 4, RowHeight}, row.action, Grey,
                Qt::AlignLeft | Qt::AlignTop);
        addText("KeysLabel", {KeysLeft, top, ClientWidth - KeysLeft - Left, RowHeight}, row.keys,
                LightGrey, Qt::AlignLeft | Qt::AlignTop);
        top += RowHeight;
    }
    const int bottom = clientHeight(rows.size()) - 4 - 17;
    LinkLabel* close =
        addLink("CloseButton", {ClientWidth - 8 - 33, bottom, 33, 17}, QStringLiteral("close"),
                Silver, false, Qt::AlignRight | Qt::AlignTop);
    connect(close, &LinkLabel::clicked, this, &QDialog::close);
}

} // namespace gloam
