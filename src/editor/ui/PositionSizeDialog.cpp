/*
 * Shows four lengths in inches or millimetres and turns what is typed back into twips. The
 * constructor fills the fields and keeps each shown text; OK runs accept, which has typedValues
 * compare the fields with those texts and check the changed ones. The callback gets the values and
 * the dialog closes only when no field fails; the first bad one stops the check with a message and
 * takes the focus.
 */
#include "editor/ui/PositionSizeDialog.h"

#include "app/Prompts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace quillet {

namespace {

// The largest length a record holds (a 16-bit number of twips).
constexpr double kLargestTwips = 32767;

} // namespace

PositionSizeDialog::PositionSizeDialog(QWidget *parent, const PlacementValues &values, PlacementFields fields,
                                       bool inches, const QString &note)
    : QDialog(parent), m_values(values), m_kind(fields), m_inches(inches)
{
    setObjectName(QStringLiteral("PositionSizeDialog"));
    setWindowTitle(QStringLiteral("Position and Size"));
    const QString unit = inches ? QStringLiteral("in") : QStringLiteral("mm");
    using Captions = std::array<const char *, 4>;
    // The ampersands set the Alt keys of the labels. A group's width and height have none, because
    // their fields are disabled below.
    const Captions captions = fields == PlacementFields::Line
        ? Captions{"&First end across", "First end &down", "&Second end across", "Second end do&wn"}
        : fields == PlacementFields::Group ? Captions{"&Left", "&Top", "Width", "Height"}
                                           : Captions{"&Left", "&Top", "&Width", "&Height"};
    auto *form = new QFormLayout(this);
    if (!note.isEmpty()) {
        auto *shownNote = new QLabel(note, this);
        shownNote->setObjectName(QStringLiteral("PlacementNote"));
        form->addRow(shownNote);
    }
    for (int i = 0; i < 4; ++i) {
        const QString caption = QString::fromLatin1(captions[size_t(i)]);
        // The name without its ampersand goes into the error message of typedValues.
        m_names[size_t(i)] = QString(caption).remove(u'&');
        m_shown[size_t(i)] = shownLength(values[size_t(i)], inches);
        auto *edit = new QLineEdit(m_shown[size_t(i)], this);
        edit->setObjectName(QStringLiteral("PlacementField%1").arg(i));
        // A group is moved, not scaled: its size is there to read.
        if (fields == PlacementFields::Group && i >= 2)
            edit->setEnabled(false);
        auto *label = new QLabel(caption + QStringLiteral(" (") + unit + u')', this);
        label->setBuddy(edit);
        form->addRow(label, edit);
        m_fields[size_t(i)] = edit;
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept is virtual, so OK reaches the override below and a bad field can keep the dialog
    // open.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    m_fields[0]->selectAll();
}

// Starts from the exact values and overwrites only the fields whose text was changed, so opening
// the dialog and pressing OK moves nothing by a rounding error.
std::optional<PlacementValues> PositionSizeDialog::typedValues()
{
    PlacementValues typed = m_values;
    const QString unitName = m_inches ? QStringLiteral("inches") : QStringLiteral("millimetres");
    for (size_t i = 0; i < 4; ++i) {
        const QString text = m_fields[i]->text();
        // A field left as shown keeps the exact value, not its rounded showing.
        if (text.trimmed() == m_shown[i])
            continue;
        const bool isSize = m_kind != PlacementFields::Line && i >= 2;
        // A group's far edge stays within what a record holds, too.
        const double highest = m_kind == PlacementFields::Group && i < 2 ? kLargestTwips - m_values[i + 2] : kLargestTwips;
        const auto twips = typedLength(text, m_inches);
        // Positions may be negative, down to -32767; the size of a box must be above 0. Text that
        // gives no length fails here too.
        const bool good = twips && *twips >= -kLargestTwips && *twips <= highest && (!isSize || *twips > 0);
        if (!good) {
            const QString limit = shownLength(kLargestTwips, m_inches);
            const QString range = isSize ? QStringLiteral("more than 0 and at most %1").arg(limit)
                                         : QStringLiteral("between -%1 and %2").arg(limit, shownLength(highest, m_inches));
            prompts().message(QStringLiteral("%1 must be a number of %2, %3.").arg(m_names[i], unitName, range),
                              windowTitle(), PromptIcon::Exclamation, PromptButtons::Ok);
            m_fields[i]->setFocus();
            m_fields[i]->selectAll();
            return std::nullopt;
        }
        typed[i] = *twips;
    }
    return typed;
}

void PositionSizeDialog::accept()
{
    const auto typed = typedValues();
    if (!typed)
        return;
    // The callback is optional and runs while the dialog is still open.
    if (accepted)
        accepted(*typed);
    QDialog::accept();
}

} // namespace quillet
