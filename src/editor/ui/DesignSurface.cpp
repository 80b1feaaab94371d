#include "editor/ui/DesignSurface.h"

#include "app/AppState.h"
#include "app/ui/Twips.h"

namespace quillet {

DesignSurface::DesignSurface(AppState &state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("Bizcardimage"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

void DesignSurface::layoutForWindow(double windowWidthTwips, double windowHeightTwips)
{
    m_pictureWidth = windowWidthTwips - 3600;
    m_pictureHeight = windowHeightTwips - 1440;
    setGeometry(0, 0, twipsToPixelsX(m_pictureWidth), twipsToPixelsY(m_pictureHeight));
}

double DesignSurface::pictureWidthTwips() const { return m_pictureWidth; }
double DesignSurface::pictureHeightTwips() const { return m_pictureHeight; }

void DesignSurface::applyCardSize() { update(); }
void DesignSurface::drawGrid() { update(); }
void DesignSurface::setupScrollBars() {}
void DesignSurface::refreshObjects() { update(); }

} // namespace quillet
