// The pager under the paged lists (leaderboard, my games, saved games): previous and next, for
// long lists also first and last, with the page label between them; and the page arithmetic
// those lists share.
#pragma once

#include "runtime/Object.h"
#include "runtime/SceneObject.h"

namespace rt {
class Button;
class Label;
}  // namespace rt

struct ListPager {
    rt::Handle<rt::SceneObject> root;
    rt::Handle<rt::Button> btnFirstPage;  // none without first and last
    rt::Handle<rt::Button> btnPreviousPage;
    rt::Handle<rt::Button> btnNextPage;
    rt::Handle<rt::Button> btnLastPage;  // none without first and last
    rt::Handle<rt::Label> txtPageNumber;

    // "Pager" under the parent, stretched over it; the caller places it.
    static ListPager Build(rt::SceneObject* parent, bool firstAndLast);

    // Rows a page: floor(viewport / row), at least one, so a low viewport never gives 0 to
    // divide by. A row height of 0 or less reads as 120.
    static int PageSize(float viewportHeight, float rowHeight);
    // Pages for a total, a partial last page counted.
    static int TotalPages(int total, int pageSize);
    // The label "Page {0} of {1}", shown.
    static void ShowPageText(rt::Label* label, int page, int totalPages);
};
