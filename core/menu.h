#pragma once
// The menus: the shared context menus, the photo-album entries of the menu bar,
// the list bar's fixed entries and the toolbar of each view.

#include <QString>
#include <array>

class QWidget;
struct PhotoSiteItem;

// The shared context menus, by their place among the shared controls.
enum SharedMenu { MenuPhoneTypes = 0, MenuPet = 1, MenuPerson = 2, MenuPicture = 3, MenuDay = 4, MenuGallery = 5 };

// What a window that pops up a shared context menu offers the menu's commands:
// they act on the window through this, never by looking for its controls.
class MenuSubject {
public:
    virtual ~MenuSubject() = default;
    // The picture menu: the file name of the picture the window shows.
    virtual QString shownPicture() const { return {}; }
    // The phone-type menu: `type` was chosen for the line the window asked for.
    virtual void phoneTypeChosen(const QString &type) { Q_UNUSED(type) }
};

// Clears and fills the six shared context menus (person, day, pet, gallery,
// picture, then the phone types); each
// entry carries its own command, which acts on the window that popped the menu
// up and on the record the window wrote into the menu's tag.
void subBuildContextMenus();
// Shows the menu bar's photo-album entries for the stored sites.
void subMenuPhotoSites(QWidget *form);
class CtToolBar;
// The photo-site entries of a detail window's menu bar, for "PhotoSite_1" and
// "PhotoSite_2": each shown with its separator only when its site is set, and
// keeping the site's web address as its stored text.
void subShowPhotoSiteItems(CtToolBar *bar, const std::array<PhotoSiteItem, 2> &items);
// Adds the five fixed entries to the list bar, after the pets.
void subListBarFixedItems(QWidget *form);
// The toolbar of a view, set by the subject that owns the view.
void subSetToolBar(QWidget *form, int view);
// Rebuilds the list bar and its cargo: the pets, then the fixed entries; the
// entry of what the main window shows is the bar's current one.
void subRefreshListBar();
// Makes the list bar's current entry the one of what the main window shows:
// the pet whose panel is up, or the fixed entry of the view.
void subMarkListBar();
