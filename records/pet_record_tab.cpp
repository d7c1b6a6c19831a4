#include "records/pet_record_tab.h"

#include "platform/controls/data_control.h"
#include "platform/controls/data_grid.h"
#include "platform/db/database.h"
#include "platform/dialogs.h"
#include "platform/object_names.h"
#include "records/form_parts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using formparts::CaptionedFrame;
using formparts::plainButton;
using formparts::row;

PetRecordTab::PetRecordTab(QWidget *frame, int index, const Kind &kind, DataControl *rows)
    : QObject(frame), data(rows), petIdField(kind.petIdField)
{
    column = new QVBoxLayout;
    icon = named(new QLabel(frame), indexedName("Imagepet", index));
    icon->setFixedSize(32, 32);
    auto *prompt = new QLabel(QString::fromLatin1(kind.prompt), frame);
    prompt->setWordWrap(true);
    column->addWidget(row(frame, {icon, prompt}, 1));
    grid = named(new DataGrid(frame), indexedName("DBGridPet", index));
    grid->setDataSource(data);
    column->addWidget(grid, 1);

    auto *details = new CaptionedFrame(QString::fromLatin1(kind.caption), frame);
    auto *inner = new QVBoxLayout(details);
    form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    inner->addLayout(form);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    const QString captions[3] = {QStringLiteral("&Add"), QStringLiteral("&Cancel"), QStringLiteral("&Delete")};
    for (int i = 0; i < 3; ++i) {
        buttons[size_t(i)] = named(plainButton(captions[i], details), indexedName(kind.buttons, i));
        buttonRow->addWidget(buttons[size_t(i)]);
        connect(buttons[size_t(i)], &QPushButton::clicked, this, [this, i] { buttonClicked(i); });
    }
    inner->addLayout(buttonRow);
    column->addWidget(details);
    connect(grid, &DataGrid::rowColChange, this, [this] { rowChosen(); });
}

void PetRecordTab::startNewRow()
{
    if (data->addNew() && newRowValues)
        newRowValues(data);
    buttons[0]->setText(QStringLiteral("&Add"));
    buttons[2]->setEnabled(false);
}

void PetRecordTab::buttonClicked(int which)
{
    const QVariant written = data->lastModified();
    bool changed = false;
    switch (which) {
    case 0:
        // Starting a new row first writes the one on screen when it changed.
        if (!data->addNew())
            return; // the failed write was reported; the row stays as typed
        changed = data->lastModified() != written;
        break;
    case 1: data->updateControls(); break;
    case 2:
        if (data->editMode() == DataControl::EditAdd || data->absolutePosition() < 0)
            return;
        if (!data->remove()) {
            const db::DbError &e = data->lastError();
            ui::errorReport(e.number, e.description, QStringLiteral("subRecordButton"));
            return;
        }
        changed = true;
        break;
    default: return;
    }
    // The list is read again after a write, so it keeps its order.
    if (changed)
        data->refresh();
    startNewRow();
    if (lookup)
        lookup->refresh();
    if (focus)
        focus->setFocus();
}

void PetRecordTab::rowChosen()
{
    if (grid->Row() < 0)
        return;
    buttons[0]->setText(QStringLiteral("&Save"));
    buttons[2]->setEnabled(true);
    data->edit();
}
