#pragma once

#include "editor/ObjectPlacement.h"

#include <QDialog>
#include <array>
#include <functional>

class QLineEdit;

namespace quillet {

// What the four fields hold: an object's box, a line's two ends, or the box around
// several objects, which moves them together (its width and height are shown only).
enum class PlacementFields { Box, Line, Group };

// Objects > "Position and Si&ze...": the selected object's left, top, width and height
// (a line's two ends) in the layout's units. OK checks every field; a bad one is named
// in a message and keeps the dialog open, on that field.
class PositionSizeDialog : public QDialog {
    Q_OBJECT
public:
    // The note, when there is one, is shown above the fields.
    PositionSizeDialog(QWidget *parent, const PlacementValues &values, PlacementFields fields, bool inches,
                       const QString &note = {});

    // Called with the typed values, in twips, once OK finds them all good.
    std::function<void(const PlacementValues &)> accepted;

    void accept() override;
    QLineEdit *field(int index) const { return m_fields.at(size_t(index)); }

private:
    std::optional<PlacementValues> typedValues();

    PlacementValues m_values;
    std::array<QString, 4> m_shown;
    std::array<QString, 4> m_names;
    std::array<QLineEdit *, 4> m_fields{};
    PlacementFields m_kind;
    bool m_inches;
};

} // namespace quillet
