#pragma once

#include <QLineF>
#include <QPointF>
#include <QString>
#include <vector>

namespace quillet {

// One ruler number: its text (a blank before the digits, as numbers print) and the
// top-left corner of the text, in card twips.
struct GridNumber {
    QString text;
    QPointF topLeft;
};

// What the grid background shows for a card: lines and ruler numbers in card twips.
struct GridGeometry {
    std::vector<QLineF> verticalLines;   // x = k × grid size, top to bottom of the card, then its right edge
    std::vector<QLineF> horizontalLines; // y = k × grid size, left to right of the card, then its bottom edge
    std::vector<GridNumber> topNumbers;  // above the vertical lines at whole units
    std::vector<GridNumber> leftNumbers; // left of the horizontal lines at whole units
    double unitTwips = 0;                // 1440 (inches), 567 (centimetres) or 0: no numbers
};

// Grid sizes below this (the 1/8 cm grid) show only the card's bottom and right edges.
constexpr int kSmallestGrid = 71;

// Twips per ruler unit for a grid size: 1440 for the inch grids, 567 for the
// centimetre grids (567, 284, 142, 71), 0 (no numbers) for any other size.
double rulerUnitFor(int gridSize);

// Lines and numbers for a card of cardWidth × cardHeight twips with the given spacing.
GridGeometry gridGeometry(double cardWidth, double cardHeight, int gridSize);

} // namespace quillet
