#pragma once

#include "app/AppState.h"
#include "formats/StandardFormats.h"
#include "model/DesignFile.h"
#include "support/TempFolder.h"

#include <QImage>

namespace quillet::test {

// Business Cards: 2 columns by 5 rows of 5040 x 2880 twips, margins 1080 / 720.
inline void useBusinessCards(AppState &state)
{
    applyStandardFormat(standardFormats()[0], state.sheetFormat);
}

inline int addText(AppState &state, const QString &caption, const QString &tag = QStringLiteral("text"),
                   double left = 120, double top = 120)
{
    const int index = *state.design.allocate(IndexSpace::Label);
    state.design.createText(index);
    TextObject *text = state.design.text(index);
    text->caption = caption;
    text->tag = tag;
    text->left = left;
    text->top = top;
    return index;
}

inline int addGraphics(AppState &state, const QString &picture)
{
    const int index = *state.design.allocate(IndexSpace::Graphics);
    state.design.createGraphics(index);
    GraphicsObject *graphics = state.design.graphics(index);
    graphics->picture = picture;
    graphics->tag = picture;
    graphics->left = 240;
    graphics->top = 240;
    return index;
}

// A file of quoted one-field records "R1" .. "Rn", CR LF after each.
inline QString writeRecords(const TempFolder &folder, int count, bool finalEmptyLine = false,
                            const QString &name = QStringLiteral("data.txt"))
{
    QByteArray bytes;
    for (int record = 1; record <= count; ++record) {
        bytes += "\"R" + QByteArray::number(record) + "\"";
        // The last record gets its CR LF only with finalEmptyLine, and a second CR LF then makes
        // the empty line. Two records give "R1" CR LF "R2", with finalEmptyLine followed by CR LF
        // CR LF.
        if (record < count || finalEmptyLine)
            bytes += "\r\n";
    }
    if (finalEmptyLine)
        bytes += "\r\n";
    return folder.write(name, bytes);
}

// Business cards with one text line 4600 twips wide whose caption shows merge fields
// (between angle brackets, say), written into the folder as card.frm.
inline QString writeOneLineDesign(const TempFolder &folder, const QString &caption)
{
    AppState state;
    useBusinessCards(state);
    const int text = addText(state, caption, QStringLiteral("text"), 240, 240);
    state.design.text(text)->width = 4600;
    state.design.text(text)->height = 400;
    const QString path = folder.path(QStringLiteral("card.frm"));
    return writeDesignFile(path, state.design, state.sheetFormat).isEmpty() ? path : QString();
}

inline QString writeImage(const TempFolder &folder, const QString &name, QColor color)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    // Qt picks the file format from the suffix of name.
    image.save(folder.path(name));
    return folder.path(name);
}

} // namespace quillet::test
