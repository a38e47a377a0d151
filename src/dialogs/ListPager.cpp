/*
 * Lays out the pager bar and does the page arithmetic behind it. Build returns handles only, so
 * the caller attaches the click handlers and decides when to fill the label. Buttons keep a fixed
 * width against the left or right edge and the label takes the space left between them, so the bar
 * follows its parent's width.
 */
#include "dialogs/ListPager.h"

#include "core/ChessUtils_Text.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "ui/DialogWidgets.h"
#include "ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace {

// When x0 equals x1 the anchors meet on one edge, and the width is offsetMax minus offsetMin. With
// 0 and 1 the offsets are insets from both sides.
void Place(rt::SceneObject* o, float x0, float x1, float offsetMin, float offsetMax) {
    auto* r = rt::RectOf(o);
    r->SetAnchors({x0, 0}, {x1, 1});
    r->SetPivot({0.5f, 0.5f});
    r->SetOffsetMin({offsetMin, 0});
    r->SetOffsetMax({offsetMax, 0});
}

}  // namespace

ListPager ListPager::Build(rt::SceneObject* parent, bool firstAndLast) {
    using namespace DialogWidgets;
    ListPager p;
    rt::SceneObject* root = CreateStretched(parent, "Pager");
    p.root = root;
    const float b = Theme::ICON_BUTTON_SIZE * 1.4f;
    const float gap = Theme::SPACING_S;
    auto button = [&](const char* name, const char* text, float x, float from, float to) {
        rt::Button* btn = CreateButton(root, name, text, {0, 0});
        Place(btn->GetSceneObject(), x, x, from, to);
        return btn;
    };
    // Left to right: |<  <  page  >  >|
    const float inner = firstAndLast ? b + gap : 0;
    if (firstAndLast) p.btnFirstPage = button("Btn First Page", "|<", 0, 0, b);
    p.btnPreviousPage = button("Btn Previous Page", "<", 0, inner, inner + b);
    // Right-hand offsets mirror the left ones. With b = 100 and gap = 10, inner is 110: this
    // button spans -210 to -110, and the label is inset by 220 on both sides.
    p.btnNextPage = button("Btn Next Page", ">", 1, -inner - b, -inner);
    if (firstAndLast) p.btnLastPage = button("Btn Last Page", ">|", 1, -b, 0);
    rt::Label* label = CreateLabel(root, "Txt Page Number", "", Theme::TEXT_BODY);
    label->SetWrap(false);
    label->SetRichText(false);
    Place(label->GetSceneObject(), 0, 1, inner + b + gap, -inner - b - gap);
    p.txtPageNumber = label;
    return p;
}

int ListPager::PageSize(float viewportHeight, float rowHeight) {
    const float h = rowHeight > 0 ? rowHeight : 120;
    return std::max(1, static_cast<int>(std::floor(viewportHeight / h)));
}

int ListPager::TotalPages(int total, int pageSize) {
    // The guard also keeps a zero page size out of the division. Otherwise 21 rows at 10 a page
    // give 30 / 10 = 3.
    if (pageSize <= 0 || total <= 0) return 0;
    return (total + pageSize - 1) / pageSize;
}

void ListPager::ShowPageText(rt::Label* label, int page, int totalPages) {
    if (!label) return;
    label->SetText(ChessUtils::GetLocalizedString("general.pagination.currentPage", std::string("Page {0} of {1}"),
                                                  {page, totalPages}));
    label->GetSceneObject()->SetActive(true);
}
