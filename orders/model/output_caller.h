#pragma once

// Whose print profile a request prints under: the document's own windows and lists, the
// quote look-up's entry for other windows (its own file names, folder and layouts), the
// products-sold report's preview of an order, or the head-office sender's (042).
enum class OutputCaller { Entry, QuoteLookup, ProductsSold, HeadOfficeSender };
