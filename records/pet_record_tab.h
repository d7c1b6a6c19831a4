#pragma once

#include <QObject>
#include <array>
#include <functional>

class DataControl;
class DataGrid;
class QFormLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// One of tabs 3 to 6: a header picture and a prompt over the grid of one kind
// of the pet's rows, and under it a captioned frame with the row's fields and
// its Add/Save, Cancel and Delete buttons. The tabs differ in their table, the
// table's pet-id field, the field that takes the focus after each step, the
// list read again after a step and the values a new row starts with.
class PetRecordTab : public QObject {
public:
    struct Kind {
        const char *caption, *prompt, *buttons, *petIdField;
    };
    PetRecordTab(QWidget *frame, int index, const Kind &kind, DataControl *rows);

    DataControl *const data;
    const char *const petIdField;
    QLabel *icon = nullptr;
    DataGrid *grid = nullptr;
    QFormLayout *form = nullptr;
    QVBoxLayout *column = nullptr;
    std::array<QPushButton *, 3> buttons{};
    QWidget *focus = nullptr;
    DataControl *lookup = nullptr;
    std::function<void(DataControl *)> newRowValues;

    // A new row, and the buttons say "&Add" with Delete off.
    void startNewRow();
    // 0 Add/Save (writes the row on screen when it changed), 1 Cancel,
    // 2 Delete; then a new row and the focus in the first field.
    void buttonClicked(int which);
    // A row picked in the grid is edited: "&Save", Delete on.
    void rowChosen();
};
