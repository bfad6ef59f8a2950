#!/usr/bin/env python3
"""Turns the comparison table a whole kq_bench run prints at its end into the Markdown rows of
bench/README.md ("The whole run"): python3 bench/whole_run_table.py < run.txt"""
import sys

# What each case and its baselines are, in the README's words.
CASES = {
    "BM_CepStreet": ("postal-code street search", "bare select"),
    "BM_CustomerImport20k": ("customer import, 20 000 rows", "workbook read + 20 000 bare prepared inserts"),
    "BM_ContactImport20k": ("contact import, 20 000 rows", "workbook read + 20 000 bare prepared inserts"),
    "BM_ProductImport20k": ("product import, 20 000 rows",
                            "workbook read + bare prepared inserts of the same rows (product, 2 prices, 2 sizes, 2 colours)"),
    "BM_ExcelItemImport500": ("order Excel item import, 500 rows", "workbook read + bare prepared inserts of the same item rows"),
    "BM_QuoteExcelImport500": ("quote workbook import, 500 rows", "workbook read + bare prepared inserts of the same item rows"),
    "BM_CustomerList_TypeAhead": ("customer list, \"maria\" typed (list read)", "one bare statement per key"),
    "BM_CustomerList_TypeAheadFreshList": ("customer list, typed at once after opening", "the same"),
    "BM_CustomerList_TypeNoMatch": ("customer list, \"zzzzz\"", "the same"),
    "BM_CustomerList_ReadWholeList": ("customer list read whole (90 000 rows)", "the statement fetched bare"),
    "BM_CustomerLookup_Open": ("customer look-up 031 opening (100 000 rows)", "the select bare into a vector"),
    "BM_CustomerLookup_Key": ("look-up list 031, key {key}", "bare `contains` loop over a vector of the 100 000 rows"),
    "BM_CustomerLookupWindow_Key": ("window 031, key {key}, to the painted grid",
                                    "bare `contains` loop over the names of the 100 000 rows"),
    "BM_ProductLookup_Open": ("product look-up 033 opening (50 000 rows)", "bare select"),
    "BM_ProductLookup_Keystrokes": ("product look-up list, \"CAMISA AZ\" (nine keys)", "bare `contains` loop"),
    "BM_ProductLookupWindow_Key": ("window 033, key {key} of \"CAMISA AZ\" and a Backspace, to the painted grid (100 000 rows)",
                                   "bare `contains` loop over the descriptions of the 100 000 rows"),
    "BM_ProductLookupWindow_FirstEmptyingKey": ("window 033, the first Backspace that empties the search after the window opens",
                                                "the same loop with the empty text"),
    "BM_PurchaseRankingMixedDescriptions": ("order best-seller list, a third of the products described twice", None),
    "BM_PrintOrder_Mode9_20Pages_FreshMeasures": ("the same, nothing kept from earlier reports (fonts, measures)", None),
    "BM_ProductLookupWindow_EmptyingKey": ("window 033, the Backspace that empties the search (every product listed again, by factory code)",
                                           "the same loop with the empty text"),
    "BM_Login_CheckPerKeystroke": ("login keystroke", "bare `crypto_pwhash_str_verify`"),
    "BM_MailSend20Pdfs": ("mail of 20 PDFs", "bare libcurl upload"),
    "BM_OrderCalculateAndSave": ("order of {key} items calculated and saved", "bare updates of its rows and its header, one transaction"),
    "BM_CopyOrder500Items": ("order copy, 500 items", "bare inserts of its 1 003 rows"),
    "BM_DeleteOrder500Items": ("order deletion, 500 items", "one bare delete per table"),
    "BM_PurchaseRankingSixMonths": ("order best-seller list, six months", "the grouped query"),
    "BM_QuoteRankingSixMonths": ("quote best-seller list, six months", "the grouped query"),
    "BM_ProductSearchPerKeystroke": ("items page search, six keys", "bare `like` selects"),
    "BM_LineSaveWithChain": ("one line saved with a three-row chain", "bare inserts of its four rows"),
    "BM_ItemsGridOpen5000": ("items grid of a 5 000-item order opened", "its rows read bare"),
    "BM_ReserveOrderNumber": ("order number, {key} orders stored", "one bare register insert"),
    "BM_ReserveOverStoredRun": ("order number past a run of 50 000 stored headers (once, until the register catches up)",
                                "one bare register insert"),
    "BM_ReferenceListWithCollection": ("reference list with a collection", "bare distinct select"),
    "BM_OrderSendList_20000": ("order sending list, 20 000 orders", "the joined select bare"),
    "BM_OrderBatch_30Orders_10Repriced": ("sending batch of 30 orders, 10 repriced", "the print entry alone for the same orders"),
    "BM_PrintOrder_Mode9_20Pages": ("20-page order PDF, print entry", None),
    "BM_PrintOrder_Layout9Pictures_20Pages": ("20-page order PDF with a picture per row", "the same with the pictures drawn bare"),
    "BM_PrintQuote_Mode9_20Pages": ("20-page quote PDF, print entry", "the report engine alone on the same filled template"),
    "BM_PrintQuote_Layout9Pictures_20Pages": ("20-page quote PDF with a picture per row", "the same, engine alone"),
    "BM_ReportPdf20Pages": ("20-page list, report engine alone", "the same texts drawn on a QPdfWriter"),
    "BM_ProductDetails_RowChangeInMemory": ("product side grids, one row change in window 118", None),
    "BM_SheetReadXlsx20k": (".xlsx read, 20 000 rows", "sheet inflated + bare XML pass"),
    "BM_SheetReadXls20k": (".xls read, 20 000 rows", "the same"),
    "BM_StartToMainWindow": ("start-up, 100 000 customers, to the painted main window", None),
    "BM_QuoteCalcula": ("quote \"Cálcula\", {key} items", "bare updates of its rows and header, one transaction"),
    "BM_QuoteToOrder500Items": ("quote to order, 500 items", "bare order inserts of the quote's rows"),
    "BM_QuoteCopy500Items": ("quote copy, 500 items", "bare inserts of its rows"),
    "BM_DeleteQuote500Items": ("quote deletion, 500 items", "one bare delete per table"),
    "BM_QuoteLine501WithRunningTotal": ("quote line 501 saved with its running total", "bare line insert and total select"),
    "BM_QuoteSearchPerKeystroke": ("quote items search, per key", "bare `like` selects"),
    "BM_QuoteRepriceAndRecalculate500": ("quote repriced by reference and recalculated, 500 items",
                                         "two bare updates of each row and the header's, one transaction"),
    "BM_QuoteList_006_20000": ("quote list 006, 20 000 quotes", "the select bare"),
    "BM_QuoteMail_Batch_10": ("mail of 10 quotes", "the quote print alone for the same quotes"),
    "BM_OrderFinder_PeriodList_100000": ("order finder, period list over 100 000 orders", "the bare selects"),
    "BM_OrderFinder_TypedNumber_100000": ("order finder, typed number over 100 000 orders", "the bare selects"),
    "BM_OrderFinder_Rebuild_10000": ("order finder rebuild, 10 000 orders", "the bare updates"),
    "BM_OrderList_Lookup_100000_SortedByCustomer": ("order look-up, 100 000 orders by customer", "the select bare"),
    "BM_OrderRestore_Folder_1000": ("order restore from a folder, 1 000 orders", "bare inserts of the same rows"),
    "BM_SelectedOrders_Delete_1000x10": ("selected orders deleted, 1 000 of 10 items", "bare deletes"),
    "BM_InvoicePosting1000": ("invoice posting, 1 000 invoices", "the bare statements of the same postings"),
    "BM_NfeRead2000Items": ("invoice XML read, 2 000 items", "bare XML stream pass"),
    "BM_InvoiceSheetRun5000": ("5 000 invoices from a workbook", "workbook read + the bare statements of each row"),
    "BM_DebtSheetRun5000": ("5 000 instalments settled from a sheet", "the bare statements of each row"),
}
BASELINES = {
    "BM_PrintOrder_QPdfWriterBaseline": "the rows read bare and their item texts drawn on a QPdfWriter",
    "BM_PrintOrder_SameTextsBaseline": "the rows read bare and the entry's own pages (the same texts, fonts, places and rules) drawn on a PDF/A QPdfWriter",
    "BM_ProductDetails_RowChangeBareGrids": "three plain table views over the same rows",
    "BM_ProductDetails_RowChangeBareGridsAndList": "the same three views and a plain 10-column product list whose current row moves",
    "BM_ProductDetails_RowChangeBareSelects": "the three keyed selects read to the end",
    "BM_OpenThreeConnectionsNewProcess": "a process of its own opening the three connections",
    "BM_OpenThreeConnections": "the three connections opened in the benchmark process",
    "BM_ExcelReadAndBareInserts500": "workbook read + bare prepared inserts of the lines the import writes (every column), bound by position",
    "BM_ExcelReadAndBareInsertsInPlace500": "the same inserts with their values replaced in place, as the import binds them",
    "BM_QuoteExcelReadAndBareInserts500": "workbook read + bare prepared inserts of the lines the import writes (every column), bound by position",
    "BM_QuoteExcelReadAndBareInsertsInPlace500": "the same inserts with their values replaced in place, as the import binds them",
    "BM_BareGroupedQuerySixMonths": "the grouped query of the sums",
    "BM_BareGroupedListQuerySixMonths": "the grouped query of every column the list reads from the period",
    "BM_QuoteBareGroupedQuery": "the grouped query of the sums",
    "BM_QuoteBareGroupedListQuery": "the grouped query of every column the list reads from the period",
}
KEYS = {"BM_CustomerLookup_Key": ["\"M\"", "\"MA\"", "\"MAR\"", "\"MARI\"", "\"MARIA\"", "Backspace on \"MARIA\""],
        "BM_CustomerLookupWindow_Key": ["\"M\"", "\"MA\"", "\"MAR\"", "\"MARI\"", "\"MARIA\"", "Backspace on \"MARIA\""],
        "BM_ProductLookupWindow_Key": list("CAMISA AZ".replace(" ", "␣")) + ["Backspace"]}


def ms(v):
    v = float(v)
    if v >= 1000:
        return f"{v:,.0f}".replace(",", " ") + " ms"
    if v >= 100:
        return f"{v:.0f} ms"
    if v >= 10:
        return f"{v:.1f} ms"
    return f"{v:.2f} ms" if v >= 0.1 else f"{v:.3f} ms"


def describe(name):
    base, _, arg = name.partition("/")
    text, baseline = CASES.get(base, (name, None))
    if "{key}" in text:
        keys = KEYS.get(base)
        key = keys[int(arg)] if keys and arg.isdigit() and int(arg) < len(keys) else arg
        text = text.replace("{key}", key.replace("␣", "blank"))
    return text, baseline


rows, inside = [], False
for line in sys.stdin:
    if line.startswith("case ") and "baseline" in line:
        inside = True
        # the table's columns after the CPU ratio: the window cases' gap and peak, then the baselines
        extra = 2 if "gap ms" in line else 0
        continue
    if not inside:
        continue
    if not line.strip() or line.startswith("peak memory"):
        break
    parts = line.split()
    name, wall, base, ratio, cpu = parts[:5]
    baselines = " ".join(parts[5 + extra:])
    text, baseline = describe(name)
    names = [b.strip() for b in baselines.split("+")]
    if baseline is None or all(n in BASELINES for n in names):
        baseline = " + ".join(BASELINES.get(n, n) for n in names)
    if "Window_" in name:
        cpu = ""  # timed by hand around the key and its paint; the CPU time counts the untimed set-up too
    rows.append(f"| {text} | `{name}` | {ms(wall)} | {ms(base)} | {ratio} | {cpu} | {baseline} |")
print("| case | benchmark | wall | baseline | ratio | CPU ratio | baseline cases |")
print("|---|---|---|---|---|---|---|")
print("\n".join(rows))
