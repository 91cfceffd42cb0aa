// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class RCRouter;

// What a session asks of the manager that started it.
class RCRouterParentManager
{
public:
    virtual ~RCRouterParentManager() = default;
    // The session authenticated and holds a new token: remember its settings before it becomes active.
    virtual void routerDidUpdateConnectionSettings(RCRouter *router) = 0;
    // First-run discovery found the router at the built-in endpoint instead of the configured one; the
    // session's settings already name it.
    virtual void routerDidAdoptEndpoint(RCRouter *router) { (void)router; }
};
