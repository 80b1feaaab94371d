#pragma once

#include <QWidget>

namespace quillet {

struct AppState;

// The card at true size: the picture area Bizcardimage with its grid background,
// the objects of the design, and the scroll bars HScroll1 and VScroll1.
class DesignSurface : public QWidget {
    Q_OBJECT
public:
    DesignSurface(AppState &state, QWidget *parent = nullptr);

    // Lays out picture and scroll bars for a Form Editor window of this size (twips).
    void layoutForWindow(double windowWidthTwips, double windowHeightTwips);

    double pictureWidthTwips() const;
    double pictureHeightTwips() const;

    void applyCardSize();
    void drawGrid();
    void setupScrollBars();
    // Redraws the objects after the design changed.
    void refreshObjects();

private:
    AppState &m_state;
    double m_pictureWidth = 0;
    double m_pictureHeight = 0;
};

} // namespace quillet
