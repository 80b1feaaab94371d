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

PositionSizeDialog::PositionSizeDialog(QWidget *parent, const PlacementValues &values, bool line, bool inches)
    : QDialog(parent), m_values(values), m_line(line), m_inches(inches)
{
    setObjectName(QStringLiteral("PositionSizeDialog"));
    setWindowTitle(QStringLiteral("Position and Size"));
    const QString unit = inches ? QStringLiteral("in") : QStringLiteral("mm");
    const std::array<const char *, 4> captions = line
        ? std::array<const char *, 4>{"&First end across", "First end &down", "&Second end across", "Second end do&wn"}
        : std::array<const char *, 4>{"&Left", "&Top", "&Width", "&Height"};
    auto *form = new QFormLayout(this);
    for (int i = 0; i < 4; ++i) {
        const QString caption = QString::fromLatin1(captions[size_t(i)]);
        m_names[size_t(i)] = QString(caption).remove(u'&');
        m_shown[size_t(i)] = shownLength(values[size_t(i)], inches);
        auto *edit = new QLineEdit(m_shown[size_t(i)], this);
        edit->setObjectName(QStringLiteral("PlacementField%1").arg(i));
        auto *label = new QLabel(caption + QStringLiteral(" (") + unit + u')', this);
        label->setBuddy(edit);
        form->addRow(label, edit);
        m_fields[size_t(i)] = edit;
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    m_fields[0]->selectAll();
}

std::optional<PlacementValues> PositionSizeDialog::typedValues()
{
    PlacementValues typed = m_values;
    const QString unitName = m_inches ? QStringLiteral("inches") : QStringLiteral("millimetres");
    for (size_t i = 0; i < 4; ++i) {
        const QString text = m_fields[i]->text();
        // A field left as shown keeps the exact value, not its rounded showing.
        if (text.trimmed() == m_shown[i])
            continue;
        const bool isSize = !m_line && i >= 2;
        const auto twips = typedLength(text, m_inches);
        const bool good = twips && std::abs(*twips) <= kLargestTwips && (!isSize || *twips > 0);
        if (!good) {
            const QString limit = shownLength(kLargestTwips, m_inches);
            const QString range = isSize ? QStringLiteral("more than 0 and at most %1").arg(limit)
                                         : QStringLiteral("between -%1 and %1").arg(limit);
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
    if (accepted)
        accepted(*typed);
    QDialog::accept();
}

} // namespace quillet
