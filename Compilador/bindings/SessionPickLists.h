#pragma once

#include "bindings/PickLists.h"

#include <QObject>

class ProjectSession;

// The pick lists of the open project, built again whenever the session says
// its model was replaced, reset or given a new module configuration.
class SessionPickLists : public QObject {
    Q_OBJECT
public:
    explicit SessionPickLists(ProjectSession *session, QObject *parent = nullptr);

    const ProjectPickLists &lists() const { return m_lists; }
    // The menus changed (menu tree): only the menu list is built again.
    void fillMenuPickList();
    // The sound library was stored: only the sound list is built again.
    void fillSoundPickList();

private:
    void rebuild();

    ProjectSession *m_session;
    ProjectPickLists m_lists;
};
