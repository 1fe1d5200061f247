#pragma once
/// The one table of a level's 218 stored fields: field number, name and kind. The level struct
/// (`Data::LevelParams`), its binary form (the number is the field's key on the wire) and its JSON
/// text form (the name is the member's name) are all made from it, so a field is added in one place.
///
/// `PEBBLO_LEVEL_FIELDS(X)` calls `X(number, name, Kind)` once per field in ascending field number
/// (`author`, 1000, last). The kinds and their C++ types:
///
/// | Kind    | type                                         | absent                       |
/// |---------|----------------------------------------------|------------------------------|
/// | Int     | `std::int32_t`                               | 0                            |
/// | Bool    | `bool`                                       | false                        |
/// | Float   | `float`                                      | 0                            |
/// | String  | `std::optional<std::string>`                 | nullopt (differs from "")    |
/// | Ints    | `std::optional<std::vector<std::int32_t>>`   | nullopt (differs from empty) |
/// | Bools   | `std::optional<std::vector<bool>>`           | nullopt                      |
/// | Strings | `std::optional<std::vector<std::string>>`    | nullopt                      |
/// | Infos   | `std::optional<std::vector<ImpressionInfo>>` | nullopt                      |
///
/// Cell arrays (`panels`, `strengths`, `backlayers`, `pieces`, `colors`, `panelInfos`,
/// `startPieces`, `fallBackTime`, `portalTypes`, `portalIndices`, `dropDirections`,
/// `conveyorInfos`, `pawsInfos`, `lineCakeDir` and the fields marked "not read in play" of that
/// group) hold 81 entries row by row from the TOP: entry (8 - y) * 9 + x is the cell at column x,
/// row y, row 0 being the bottom. `CreateSpcColorIndexCell` is the one 81-entry list indexed by
/// column first (x * 9 + ...). `pieces`, `panels` and `blockSpreaderGeneratePiece` hold indexes into
/// the engine's kind tables, not `PIECETYPE` or `PANELTYPE` values (see data/kinds.h). Colours in
/// `colors` are 0 random, 1 to 6 a `COLOR_TYPE` + 1, 7 the one colour drawn for the whole level.
/// Per-kind lists: `numToGet` by `COLOR_TYPE` (6), `blockers` and `blockerInfos` by `BLOCKER_TYPE`
/// (4), `sinkers` by `SINKER_TYPE` (6), `specialPieces` by `SJ_COMBINE_TYPE` (14). Pair lists
/// (`sinkerGoal`, `specialOfferReceiveCells`) hold cells as consecutive (x, y).
///
/// "Not read in play" fields belong to the stored format: nothing in the game decides on them, but
/// they pass through reading and writing unchanged.

// clang-format off
#define PEBBLO_LEVEL_FIELDS(X) \
  X(1, key, String)                               /* key of the level's saved progress record */ \
  X(2, panels, Ints)                              /* panel kind of the cell: index into the match engine's panel kind table GameManager.PanelTypes */ \
  X(3, strengths, Ints)                           /* strength of the cell's panel; -1 when absent; the set-up turns it into the panel's durability */ \
  X(4, backlayers, Ints)                          /* durability of the cell's under-layer (shade); -1 = no under-layer */ \
  X(5, pieces, Ints)                              /* kind of the cell's starting piece: index into the piece kind table GameManager.PieceTypes */ \
  X(6, colors, Ints)                              /* colour of the cell's piece or coloured panel: 0 = random, 1 to 6 = COLOR_TYPE value + 1, 7 = the one colour that the set-up draws for the whole level */ \
  X(7, panelInfos, Strings)                       /* per-cell parameter text of the panel kind, handed to the kind to parse; empty for none */ \
  X(8, startPieces, Bools)                        /* whether the cell is filled at the start; false leaves it empty for the first drop; absent = all true */ \
  X(10, isMaxMovesGame, Bool)                     /* the level is limited by moves; read by no decision in play */ \
  X(12, isClearUnderLayerGame, Bool)              /* goal: clear every under-layer */ \
  X(13, isClearIncreaserGame, Bool)               /* goal: clear the increaser panels */ \
  X(14, isClearNormalBlockGame, Bool)             /* goal: collect the coloured pieces of numToGet */ \
  X(15, isCollectSinkerGame, Bool)                /* goal: bring the sinkers of sinkers to the goal cells */ \
  X(16, isCollectBoosterGame, Bool)               /* goal: make the special pieces of specialPieces */ \
  X(17, isClearClimberGame, Bool)                 /* goal: collect climbers */ \
  X(18, isSpecialItemOfferGame, Bool)             /* the level has the booster gauge */ \
  X(19, isTwoTwoGame, Bool)                       /* goal: collect 2 x 2 pieces */ \
  X(20, allowedMoves, Int)                        /* number of moves the player has */ \
  X(23, scoreToReach, Ints)                       /* three score thresholds for one, two and three stars */ \
  X(30, numToGet, Ints)                           /* pieces to collect per colour: 6 entries in COLOR_TYPE order, 0 = none */ \
  X(33, sinkerEnable, Bool)                       /* sinker (treasure) pieces spawn */ \
  X(36, sinkerMaxOnScreen, Int)                   /* most sinkers on the board at once (at least 1 is used) */ \
  X(38, sinkerGoal, Ints)                         /* goal cells of the sinkers as a flat list of (x, y) pairs */ \
  X(40, easyProbability, Ints)                    /* colour weights, one per colour in COLOR_TYPE order, used after more than 4 failures in a row or once the level is cleared */ \
  X(41, normalProbability, Ints)                  /* colour weights used after 3 or 4 failures in a row */ \
  X(42, hardProbability, Ints)                    /* colour weights used otherwise */ \
  X(43, moveBombEnable, Bool)                     /* time-bomb pieces spawn */ \
  X(44, moveBombGenerateInterval, Int)            /* moves between time-bomb spawns */ \
  X(45, moveBombMinNumber, Int)                   /* fewest time bombs kept on the board */ \
  X(46, moveBombMaxNumber, Int)                   /* most time bombs on the board */ \
  X(47, defaultFallBackTime, Int)                 /* countdown of a time bomb whose cell gives none, and of spawned time bombs */ \
  X(48, fallBackTime, Ints)                       /* countdown of a time-bomb piece placed in the cell; 0 = defaultFallBackTime */ \
  X(49, collectedBlockForSpecialOffer, Int)       /* colour index of the pieces that fill the gauge */ \
  X(50, howManyTargetBlockForSpecialOffer, Int)   /* pieces needed to fill the gauge */ \
  X(51, specialOfferBlock, Int)                   /* special piece given when the gauge is full: 0 horizontal line, 1 vertical line, 2 bomb, 3 X, 4 2 x 2; other values read as 0 */ \
  X(52, specialOfferReceiveCells, Ints)           /* cells that receive the given piece, as a flat list of (x, y) pairs */ \
  X(53, specialPieces, Ints)                      /* special pieces and combinations to make: 14 entries in SJ_COMBINE_TYPE order */ \
  X(54, climberMaxOnScreen, Int)                  /* most climbers on the board */ \
  X(55, climberTargetCount, Int)                  /* number of climbers to collect */ \
  X(56, climberSpawn, Ints)                       /* climber spawn cells; read only by a turn-loop step that is never entered */ \
  X(57, climberGenerateInterval, Int)             /* moves between climber spawns */ \
  X(58, randomchangerEnable, Bool)                /* mystery (random-changer) pieces spawn */ \
  X(59, randomchangerGenerateInterval, Int)       /* moves between mystery-piece spawns */ \
  X(60, randomchangerMinNumber, Int)              /* fewest mystery pieces kept on the board */ \
  X(61, randomchangerMaxNumber, Int)              /* most mystery pieces on the board */ \
  X(62, randomchangerConvertProbability, Ints)    /* weights of the mystery piece's conversion cases, one per case index; a random number below the sum picks the first case whose running sum exceeds it */ \
  X(63, chameleonEnable, Bool)                    /* chameleon pieces spawn */ \
  X(64, chameleonGenerateInterval, Int)           /* moves between chameleon spawns */ \
  X(65, chameleonMinNumber, Int)                  /* fewest chameleons kept on the board */ \
  X(66, chameleonMaxNumber, Int)                  /* most chameleons on the board */ \
  X(67, chameleonSpawnColumn, Ints)               /* columns in which chameleons spawn; absent = none */ \
  X(68, twoTwoPieceCount, Int)                    /* number of 2 x 2 pieces to collect */ \
  X(78, portalTypes, Ints)                        /* PORTAL_TYPE of the cell: 0 NONE, 1 IN (entrance), 2 OUT (exit) */ \
  X(79, portalIndices, Ints)                      /* number that pairs an exit with its entrance (0 = none); a portal is set up only when both its type and its number are above 0 */ \
  X(80, defaultSpawnColumn, Ints)                 /* lanes in which new pieces enter; absent = 0 to 8 after the set-up */ \
  X(81, sinkerGenerateInterval, Int)              /* moves between sinker spawns */ \
  X(82, sinkerGenerateCount, Int)                 /* sinkers that may spawn at each opportunity */ \
  X(84, moveBombGenerateCount, Int)               /* time bombs that may spawn at each opportunity */ \
  X(85, randomChangerGenerateCount, Int)          /* mystery pieces that may spawn at each opportunity */ \
  X(86, chameleonGenerateCount, Int)              /* chameleons that may spawn at each opportunity */ \
  X(87, isClearBlockerGame, Bool)                 /* goal: clear the blockers of blockers */ \
  X(88, isClearCageGame, Bool)                    /* goal: clear the cages */ \
  X(89, isClearFixedMultiBlocker, Bool)           /* goal: clear the fixed multi-blockers */ \
  X(90, isClearColorMatchBlocker, Bool)           /* goal: clear the colour-match blockers */ \
  X(91, isClearMoveBombGame, Bool)                /* goal: clear the time-bomb pieces */ \
  X(92, isClearRandomChangerGame, Bool)           /* goal: clear the mystery (random-changer) pieces */ \
  X(93, sinkers, Ints)                            /* sinkers to collect: 6 entries in SINKER_TYPE order */ \
  X(94, blockers, Ints)                           /* blockers to clear: 4 entries in BLOCKER_TYPE order */ \
  X(95, blockerInfos, Infos)                      /* spawn settings of the four spawning blocker kinds, indexed by the kind's BLOCKER_TYPE */ \
  X(96, treasureSpawnColumn, Ints)                /* lanes in which sinkers spawn; absent or empty = defaultSpawnColumn */ \
  X(97, isClearBigBlokcerGame, Bool)              /* goal: clear the big blockers */ \
  X(98, isClearChameleonGame, Bool)               /* goal: clear chameleon pieces */ \
  X(99, chameleonTargetCount, Int)                /* number of chameleon pieces to clear */ \
  X(100, isClearMultiColorBlocker, Bool)          /* goal: clear multi-colour blockers */ \
  X(101, multiColorBlockerTargetCount, Int)       /* number of multi-colour blockers to clear */ \
  X(102, blockSpreaderGeneratePiece, Int)         /* piece kind (index into GameManager.PieceTypes) that spreader panels produce; must not be negative */ \
  X(103, blockSpreaderGenerateColor, Int)         /* colour of the pieces that spreader panels produce */ \
  X(104, blockerSpawnColumn, Ints)                /* lanes in which blockers spawn; absent = defaultSpawnColumn */ \
  X(105, difficulty, Int)                         /* authoring difficulty; not read in play */ \
  X(106, specificBlockGenerate, Ints)             /* pairs (piece kind, weight) for the pieces that creator panels spawn: a random number below the weight sum picks the first pair whose running weight sum exceeds it; the list holds whole pairs */ \
  X(107, fixedMultiBlockerTargetCount, Int)       /* number of fixed multi-blockers to clear */ \
  X(108, doubleLifeEnable, Bool)                  /* glazed (double-life) pieces spawn */ \
  X(109, doubleLifeGenerateInterval, Int)         /* moves between glazed-piece spawns */ \
  X(110, doubleLifeMinNumber, Int)                /* fewest glazed pieces kept on the board */ \
  X(111, doubleLifeMaxNumber, Int)                /* most glazed pieces on the board */ \
  X(112, doubleLifeGenerateCount, Int)            /* glazed pieces that may spawn at each opportunity */ \
  X(113, doubleLifeSpawnColumn, Ints)             /* columns in which glazed pieces spawn; absent = none */ \
  X(114, dropDirections, Ints)                    /* direction in which pieces fall in the cell: 1 right, 2 up, 3 left, any other value down */ \
  X(115, conveyorInfos, Strings)                  /* conveyor-belt record of the cell as JSON text; empty for none */ \
  X(116, isClearHiddenPiece, Bool)                /* goal: uncover hidden pieces */ \
  X(117, hiddnePieceTargetCount, Int)             /* number of hidden pieces to uncover */ \
  X(118, puzzleInfos, Strings)                    /* records of the hidden puzzle pictures, one JSON text each; a level whose data holds this field counts as a puzzle level */ \
  X(119, isBossGame, Bool)                        /* boss level: the goal is to bring the boss's health to 0 */ \
  X(121, startBlockers, Ints)                     /* blocker codes that the boss places when the level starts */ \
  X(122, angryBlockers, Ints)                     /* blocker codes that the boss places when it turns angry */ \
  X(125, bossHealth, Int)                         /* boss health at the start */ \
  X(126, bossAngryHealth, Int)                    /* health at or below which the boss is angry */ \
  X(127, bossAttackPerMove, Int)                  /* moves per attack turn */ \
  X(128, bossAttackCount, Int)                    /* attacks per attack turn, at most the free room under maxBossAttackCountOnScreen */ \
  X(129, bossAttackProbability, Ints)             /* weights of the attack kinds */ \
  X(130, bossAngryAttackPerMove, Int)             /* moves per attack turn when angry */ \
  X(131, bossAngryAttackCount, Int)               /* attacks per attack turn when angry */ \
  X(132, bossAngryAttackProbability, Ints)        /* weights of the attack kinds when angry */ \
  X(133, maxBossAttackCountOnScreen, Int)         /* most boss attack objects on the board at once */ \
  X(134, isHardLevel, Bool)                       /* marks a hard level; the world map and the ready and clear popups show it (,) */ \
  X(135, isMovingMoleGame, Bool)                  /* goal: catch the moving moles */ \
  X(136, movingMoleTargetCount, Int)              /* number of moving moles to catch */ \
  X(137, isTimerGame, Bool)                       /* not read in play */ \
  X(138, isMissionNormalGame, Bool)               /* not read in play */ \
  X(139, iscaveBossGame, Bool)                    /* not read in play */ \
  X(140, givenTime, Float)                        /* not read in play */ \
  X(141, scoreRequiredWin, Bool)                  /* not read in play */ \
  X(142, scoreEndsGame, Bool)                     /* not read in play */ \
  X(143, shadesRequiredWin, Bool)                 /* not read in play */ \
  X(144, shadesEndsGame, Bool)                    /* not read in play */ \
  X(145, chocolateRequiredWin, Bool)              /* not read in play */ \
  X(146, chocolateEndsGame, Bool)                 /* not read in play */ \
  X(147, typesRequiredWin, Bool)                  /* not read in play */ \
  X(148, typesEndsGame, Bool)                     /* not read in play */ \
  X(149, treasureRequiredWin, Bool)               /* not read in play */ \
  X(150, treasureEndsGame, Bool)                  /* not read in play */ \
  X(151, sinker1, Int)                            /* not read in play */ \
  X(152, sinker2, Int)                            /* not read in play */ \
  X(153, sinkerChanceToSpawn, Int)                /* not read in play */ \
  X(154, useTypeProbability, Bool)                /* not read in play */ \
  X(155, effectAbsorberEnable, Bool)              /* booster-effect-absorber pieces spawn */ \
  X(156, effectAbsorberGenerateInterval, Int)     /* moves between absorber spawns */ \
  X(157, effectAbsorberMinNumber, Int)            /* fewest absorbers kept on the board */ \
  X(158, effectAbsorberMaxNumber, Int)            /* most absorbers on the board */ \
  X(159, cavebossHealth, Int)                     /* not read in play */ \
  X(160, cavebossAttackInterval, Int)             /* not read in play */ \
  X(161, cavebossAttackerDropProbability, Int)    /* not read in play */ \
  X(162, cavebossAttackerMinNumber, Int)          /* not read in play */ \
  X(163, cavebossAttackerMaxNumber, Int)          /* not read in play */ \
  X(164, cavebossAttackMinNumber, Int)            /* not read in play */ \
  X(165, cavebossAttackMaxNumber, Int)            /* not read in play */ \
  X(166, cavebossAttackProbability, Ints)         /* not read in play */ \
  X(167, cavebossAttackerSpawnColumn, Ints)       /* not read in play */ \
  X(168, episodeIdx, Int)                         /* not read in play */ \
  X(169, effectAbsorberGenerateCount, Int)        /* absorbers that may spawn at each opportunity */ \
  X(170, missionNormalTargetCount, Int)           /* not read in play */ \
  X(171, missionNormalGenerateCount, Int)         /* not read in play */ \
  X(172, missionNormalGenerateInterval, Int)      /* not read in play */ \
  X(173, missionNormalMinNumber, Int)             /* not read in play */ \
  X(174, missionNormalMaxNumber, Int)             /* not read in play */ \
  X(175, missionNormalEnable, Bool)               /* not read in play */ \
  X(176, witchbossType, Int)                      /* not read in play */ \
  X(177, minwitchBossAttackCount, Int)            /* not read in play */ \
  X(178, maxwitchBossAttackCount, Int)            /* not read in play */ \
  X(179, witchbossActionPerMove, Int)             /* not read in play */ \
  X(180, witchbossHealCount, Int)                 /* not read in play */ \
  X(181, witchbossAttackConvertProbability, Ints) /* not read in play */ \
  X(182, isFixedMultiBlocker, Bool)               /* not read in play */ \
  X(183, isCageGame, Bool)                        /* not read in play */ \
  X(184, isEffectAbsorberGame, Bool)              /* not read in play */ \
  X(185, effectAbsorberTargetCount, Int)          /* not read in play */ \
  X(186, bossAttackBlocks, Bools)                 /* not read in play */ \
  X(187, effectAbsorber2GenerateCount, Int)       /* not read in play */ \
  X(188, effectAbsorber2Enable, Bool)             /* not read in play */ \
  X(189, effectAbsorber2GenerateInterval, Int)    /* not read in play */ \
  X(190, effectAbsorber2MinNumber, Int)           /* not read in play */ \
  X(191, effectAbsorber2MaxNumber, Int)           /* not read in play */ \
  X(192, isClearBoosterEffectAbsorberGame, Bool)  /* not read in play */ \
  X(193, pieceStrengths, Ints)                    /* not read in play */ \
  X(194, effectAbsorber2CollectGoal, Int)         /* not read in play */ \
  X(195, isClearColorMatchningBlockerGame, Bool)  /* not read in play */ \
  X(196, colorMatchBlockerTargetCount, Int)       /* not read in play */ \
  X(197, sinker3, Int)                            /* not read in play */ \
  X(198, sinker4, Int)                            /* not read in play */ \
  X(199, blockerDirections, Ints)                 /* not read in play */ \
  X(200, bombJumperFillingCount, Int)             /* not read in play */ \
  X(201, openerEnable, Bool)                      /* not read in play */ \
  X(202, openerGenerateInterval, Int)             /* not read in play */ \
  X(203, openerMinNumber, Int)                    /* not read in play */ \
  X(204, openerMaxNumber, Int)                    /* not read in play */ \
  X(205, openerGenerateCount, Int)                /* not read in play */ \
  X(206, isClearBoosterAffectedBlockerGame, Bool) /* not read in play */ \
  X(207, boosterAffectedBlockerTargetNumber, Int) /* not read in play */ \
  X(208, isClearBoosterEffectAbsorber2Game, Bool) /* not read in play */ \
  X(209, effectAbsorber3Enable, Bool)             /* not read in play */ \
  X(210, effectAbsorber3Interval, Int)            /* not read in play */ \
  X(211, effectAbsorber3MinNumber, Int)           /* not read in play */ \
  X(212, effectAbsorber3MaxNumber, Int)           /* not read in play */ \
  X(213, effectAbsorber3GenerateCount, Int)       /* not read in play */ \
  X(214, effectAbsorber3TargetNumber, Int)        /* not read in play */ \
  X(215, sinker5, Int)                            /* not read in play */ \
  X(216, sinker6, Int)                            /* not read in play */ \
  X(217, isClearBigBurstBlockerGame, Bool)        /* not read in play */ \
  X(218, puzzleTypes, Ints)                       /* not read in play */ \
  X(219, isClearHiddenGame, Bool)                 /* not read in play */ \
  X(220, blockSpreaderCount, Int)                 /* not read in play */ \
  X(221, spreader, Ints)                          /* not read in play */ \
  X(222, isSpreaderGame, Bool)                    /* not read in play */ \
  X(223, isSelectedMice, Bools)                   /* not read in play */ \
  X(224, puzzleGroupNumbers, Ints)                /* not read in play */ \
  X(225, isClearPuzzleGame, Bool)                 /* puzzle level; read only for the title, background and music of the play screen */ \
  X(226, puzzleTargetNumber, Int)                 /* not read in play */ \
  X(227, climberspawnInterval, Int)               /* not read in play */ \
  X(228, isScoreGame, Bool)                       /* not read in play */ \
  X(229, isReverseGravityUseLevel, Bool)          /* reverse-gravity level: the board is divided at reverseGravityStartHeight */ \
  X(300, isReverseGravityTargetLevel, Bool)       /* reverse-gravity goal: collect gravity-up pieces */ \
  X(301, reverseGravityStartHeight, Int)          /* row at which the reverse-gravity part of the board begins */ \
  X(302, gravityUpGenerateInterval, Int)          /* moves between gravity-up spawns */ \
  X(303, gravityUpMinNumber, Int)                 /* fewest gravity-up pieces; not read in play */ \
  X(304, gravityUpMaxNumber, Int)                 /* most gravity-up pieces on the board */ \
  X(305, gravityUpSpawnCount, Int)                /* gravity-up pieces that may spawn at each opportunity */ \
  X(306, pawsInfos, Strings)                      /* paws-path record of the cell as JSON text; empty for none */ \
  X(307, isPawsuseLevel, Bool)                    /* paws-path level: a mover follows the path of pawsInfos to its goal */ \
  X(308, PawCreateInterval, Int)                  /* moves between paw spawns */ \
  X(309, PawCreateMinNumber, Int)                 /* fewest paws; not read in play */ \
  X(310, PawCreateMaxNumber, Int)                 /* most paws on the board */ \
  X(311, PawCreateSpawnCount, Int)                /* paws that may spawn at each opportunity */ \
  X(312, specialOfferBlockCreateCnt, Int)         /* number of special pieces given each time the gauge fills */ \
  X(313, specialOfferReceiveListLoop, Bool)       /* whether the receiving cells are used again from the first once all were used */ \
  X(314, CreateSpcColorIndexCell, Ints)           /* 81 entries, not in cell order: for column x, entries x * 9 + 1 to x * 9 + 8 give in turn the colour-list indexes of the special pieces that the column-specific creator spawns (values above 5 read as 5) */ \
  X(315, SpcColorspecificBlock, Ints)             /* per column (9 entries): code 1 to 14 of the special piece kind that spawns in that column, 0 = none */ \
  X(316, lineCakeDir, Ints)                       /* direction code given to a line-cake piece placed in the cell (0 = none) */ \
  X(1000, author, String)                         /* name of the level's author; sent with the level-start analytics event, "unknown" when empty */
// clang-format on

namespace Data {

/// The number of stored fields of a level.
inline constexpr int kLevelFieldCount = 218;
/// The number of cells of a level's board, the length of every cell array.
inline constexpr int kCellCount = 81;
/// The width and height of a level's board.
inline constexpr int kBoardSize = 9;

}  // namespace Data
