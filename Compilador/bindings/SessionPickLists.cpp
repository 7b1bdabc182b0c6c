/*
 * Keeps the open project's six pick lists in step with the session. It rebuilds all of them on
 * each derivedListsStale signal, and only the menu or sound list when a caller reports that part
 * changed.
 */
#include "bindings/SessionPickLists.h"

#include "core/project/ProjectSession.h"

SessionPickLists::SessionPickLists(ProjectSession *session, QObject *parent)
    : QObject(parent), m_session(session)
{
    connect(session, &ProjectSession::derivedListsStale, this, &SessionPickLists::rebuild);
    // Built once here, so lists() holds the project's lists before any signal arrives.
    rebuild();
}

void SessionPickLists::rebuild()
{
    m_lists = BuildProjectPickLists(m_session->model());
}

void SessionPickLists::fillMenuPickList()
{
    m_lists.menus = BuildMenuPickList(m_session->model().menus);
}

void SessionPickLists::fillSoundPickList()
{
    m_lists.sounds = BuildSoundPickList(m_session->model().sounds);
}
