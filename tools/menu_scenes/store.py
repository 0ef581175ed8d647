"""The store panel "InAppPanel": three exchanges of crystals for coins and three crystal packs,
each row a snapping carousel of offer cards. It opens from the menu and, on the planet selection,
when a planet costs more coins than the player has."""
from .blocks import (GOLD, GREEN, PURPLE, SOFT, VIOLET, at, balances, button, call, card, closing, fill, image, notice,
                     obj, panel, priced, rect, show_notice, text)

PANEL = "inAppPanel"
CARD_SIZE = (300, 380)
CARD_GAP = 60
EXCHANGES = [(10, 1000), (25, 3000), (50, 10000)]


def offer_card(name, children):
    return card(name, rect((0.5, 0.5), (0.5, 0.5), (0, 0), CARD_SIZE), children, color=[0.16, 0.2, 0.5, 1])


def exchange_template():
    """One panel of the exchange row; PanelByIndex shows the offer of its place in the row."""
    offers = []
    for i, (crystals, coins) in enumerate(EXCHANGES, start=1):
        offers.append(obj(f"Exchange{i}", [rect((0, 0), (1, 1))], [
            image("Crystal", "art/pieces/crystal.svg", at((0.5, 0), (-70, 30), (80, 80))),
            text("Cost", str(crystals), 56, at((0.5, 0), (50, 30), (140, 80)), bold=True, color=VIOLET, plain=True),
            text("Arrow", "↓", 46, at((0.5, 0), (0, 112), (100, 48)), color=SOFT, plain=True),
            image("Coin", "art/pieces/coin.svg", at((0.5, 0), (-100, 162), (70, 70))),
            text("Yield", str(coins), 52, at((0.5, 0), (30, 162), (190, 70)), bold=True, color=GOLD, plain=True),
            priced(button(f"ExchangeButton{i}", rect((0.5, 1), (0.5, 1), (0, -16), (260, 96), (0.5, 1)), GREEN,
                          [call("#offer/MoneyForGems", f"buyMoney{i}")], "SWAP", label_size=48),
                   crystals, "crystals", [show_notice("offerNotice")]),
        ]))
    # Over the offer, for a swap refused for too few crystals (the template reaches only its own).
    offers.append(notice("ExchangeNotice", "Not enough crystals", at((0.5, 0), (0, 95), (290, 120)), "offerNotice",
                         size=38, wrap=12))
    root = offer_card("ExchangeOffer", offers)
    root["id"] = "offer"
    root["components"] += [{"type": "MoneyForGems"}, {"type": "PanelByIndex"}]
    return root


def pack_template():
    """One panel of the pack row: a pack of crystals, bought through the purchase service."""
    packs = []
    for i, crystals in enumerate((20, 80, 280), start=1):
        packs.append(obj(f"Pack{i}", [rect((0, 0), (1, 1))], [
            image("Crystal", "art/pieces/crystal.svg", at((0.5, 0), (0, 24), (90 + 15 * i, 90 + 15 * i))),
            text("Amount", f"+{crystals}", 60, at((0.5, 0), (0, 168), (280, 76)), bold=True, color=VIOLET, plain=True),
            button(f"PackButton{i}", rect((0.5, 1), (0.5, 1), (0, -16), (260, 96), (0.5, 1)), PURPLE,
                   [call("#pack/GemsForDollars", "BuyPack", i)], "BUY", label_size=44),
        ]))
    root = offer_card("PackOffer", packs)
    root["id"] = "pack"
    root["components"] += [{"type": "GemsForDollars"}, {"type": "PanelByIndex"}]
    return root


def purchase_card():
    """The desktop stand-in's confirmation of a purchase: nothing is granted without CONFIRM."""
    box = card("PurchaseBox", at((0.5, 0.5), (0, 0), (900, 720)), [
        text("PurchaseTitle", "TEST PURCHASE", 72, at((0.5, 0), (0, 50), (840, 100)), bold=True,
             color=GOLD),
        text("PurchaseNote", "Test purchase, nothing is charged.", 42,
             at((0.5, 0), (0, 170), (840, 70)), color=SOFT),
        image("Crystal", "art/pieces/crystal.svg", at((0.5, 0), (-110, 280), (120, 120))),
        text("ProductLabel", "", 80, at((0.5, 0), (60, 280), (260, 120)), bold=True, color=VIOLET,
             oid="productLabel", plain=True),
        button("PurchaseConfirmButton", at((0.5, 1), (-205, -50), (380, 140)), GREEN,
               [call("#purchaseCard/PurchaseCard", "Confirm")], "CONFIRM", label_size=46),
        button("PurchaseCancelButton", at((0.5, 1), (205, -50), (380, 140)), [0.8, 0.35, 0.4, 1],
               [call("#purchaseCard/PurchaseCard", "Cancel")], "CANCEL", label_size=46),
    ])
    layer = obj("PurchaseLayer", [fill(), {"type": "Image", "color": [0, 0, 0.03, 0.8]}], [box])
    root = obj("PurchaseCard", [{"type": "Canvas", "sortingOrder": 100},
                                {"type": "PurchaseCard", "label": "#productLabel/Text"}], [layer], oid="purchaseCard")
    return root


def offer_row(name, oid, template, y, title_en):
    # Starts on the middle card, so all three show; the row snaps to whichever is nearest.
    middle = -(CARD_SIZE[0] + CARD_GAP)
    content = obj("Offers", [rect((0.5, 0.5), (0.5, 0.5), (middle, 0), CARD_SIZE),
                             {"type": "SnapScrolling", "panCount": 3, "panOffset": CARD_GAP, "snapSpeed": 12,
                              "scaleOffset": 4, "scaleSpeed": 8, "panPrefab": template,
                              "scrollRect": f"#{oid}/ScrollView"}], oid=oid + "Content")
    view = obj(name, [rect((0, 0), (1, 0), (0, y), (0, 520), (0.5, 0)),
                      {"type": "ScrollView", "content": f"#{oid}Content", "vertical": False, "inertia": False,
                       "movementType": "unrestricted",
                       "onBeginDrag": [call(f"#{oid}Content/SnapScrolling", "Scrolling", True)],
                       "onEndDrag": [call(f"#{oid}Content/SnapScrolling", "Scrolling", False)]}],
               [content], oid=oid)
    heading = text(name + "Title", title_en, 50, at((0.5, 0), (0, y - 70), (900, 70)), bold=True,
                   color=SOFT)
    return [heading, view]


def store_panel(scene):
    close = button("InAppCloseButton", at((1, 0), (-30, 30), (130, 130)), [0.8, 0.35, 0.4, 1], closing(PANEL), "✕", label_size=64, plain=True)
    close["components"].append({"type": "BackButton"})  # the back key closes the store first
    body = [
        text("StoreTitle", "STORE", 90, at((0.5, 0), (0, 40), (700, 120)), bold=True, color=GOLD),
        close,
    ] + balances(y=180, x=-160, anchor=(0.5, 0))
    body += offer_row("ExchangeRow", "exchangeRow", "@store_exchange", 360, "CRYSTALS FOR COINS")
    body += offer_row("PackRow", "packRow", "@store_pack", 950, "CRYSTAL PACKS")
    scene.overlays.append(panel("InAppPanel", PANEL, [card("StoreCard", at((0.5, 0.5), (0, 0), (1040, 1700)), body)]))


def templates():
    """Template files the store needs, by name (scenes/templates/<name>.json)."""
    return {"store_exchange": exchange_template(), "store_pack": pack_template(), "purchase_card": purchase_card()}


def refusal_notices(scene):
    """The lines that say why a purchase was refused, over the store panel that it opens: drawn
    after every panel."""
    scene.overlays += [notice("NotEnoughCoins", "Not enough coins", at((0.5, 0), (0, 150), (700, 110)), "noCoins"),
                       notice("NotEnoughCrystals", "Not enough crystals", at((0.5, 0), (0, 150), (700, 110)),
                              "noCrystals")]
