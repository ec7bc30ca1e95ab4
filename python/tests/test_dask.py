"""somatrix.score over a Dask DataFrame, partition by partition on a local cluster of 4 worker processes,
gives the frame one process gives."""
import warnings

import numpy as np
import pandas as pd
import pytest

import somatrix

dd = pytest.importorskip("dask.dataframe")
distributed = pytest.importorskip("distributed")


def visits(count):
    """Plausible visits of children 2 to 20 years old, from a fixed seed."""
    generator = np.random.default_rng(20260101)
    age = generator.uniform(24, 240, count)
    height = 80 + age * 0.45 + generator.normal(0, 6, count)
    weight = 11 + (age - 24) * 0.22 + generator.normal(0, 4, count)
    return pd.DataFrame({"id": np.arange(count), "sex": generator.choice(["M", "F"], count),
                         "age_months": age.round(2), "height": height.round(1), "weight": weight.round(2),
                         "sbp": generator.normal(105, 10, count).round(0),
                         "dbp": generator.normal(62, 8, count).round(0)})


def test_partitions_scored_on_four_workers_give_the_frame_of_one_process():
    data = visits(20000)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", somatrix.SomatrixWarning)
        whole = somatrix.score(data)
    meta = whole.iloc[:0]
    with distributed.LocalCluster(n_workers=4, threads_per_worker=1, processes=True,
                                  dashboard_address=None) as cluster, distributed.Client(cluster):
        parted = dd.from_pandas(data, npartitions=16).map_partitions(somatrix.score, meta=meta).compute()
    pd.testing.assert_frame_equal(parted, whole, check_exact=True)
