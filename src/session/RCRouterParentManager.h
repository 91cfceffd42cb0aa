#pragma once

class RCRouter;

// What a session asks of the manager that started it.
class RCRouterParentManager
{
public:
    virtual ~RCRouterParentManager() = default;
    // The session authenticated and holds a new token: remember its settings before it becomes active.
    virtual void routerDidUpdateConnectionSettings(RCRouter *router) = 0;
};
